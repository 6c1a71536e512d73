#include "ViewLink.h"
