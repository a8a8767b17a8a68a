#pragma once
// The window library of the desktop as this program uses it: one header for
// all of its parts.
#include "host/graphics.h"
#include "host/input.h"
