#pragma once

// The edits of the windows: upper case as typed, masked shapes, the date
// field that may be empty, and every field held to its column.
#include "ui/DateEdit.h"
#include "ui/FieldLimit.h"
#include "ui/MaskedLineEdit.h"
#include "ui/UpperLineEdit.h"
