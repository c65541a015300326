// clsResource holds data only; this unit keeps the class in the library
// beside its collection.
#include "services/masterdata/clsResource.h"
