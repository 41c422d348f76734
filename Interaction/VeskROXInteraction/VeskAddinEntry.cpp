#include "VeskExport.h"
