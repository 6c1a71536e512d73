/*
 * Builds the report form with a single text control, empty at first.
 */
#include "SeamReport.h"

TSeamReport_Form::TSeamReport_Form() : TForm("SeamReport_Form", "Seam report")
{
    StaticText1 = Add<TStaticText>("StaticText1", "");
}
