#pragma once
// The forms' font lives beside the program's controls, so that the live views share it.
#include "controls/FormFont.h"
