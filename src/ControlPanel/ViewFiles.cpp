#include "ViewFiles.h"
