#include "stage/Pet.h"
