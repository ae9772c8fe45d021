#pragma once

// The edits of the windows: upper case as typed, masked shapes, and the date
// field that may be empty.
#include "ui/DateEdit.h"
#include "ui/MaskedLineEdit.h"
#include "ui/UpperLineEdit.h"
