#pragma once
// A word from the user as a message shows it: quoted_word, from the base
// layer, where the time's reader of instants quotes its texts too.

#include "base/quoted_word.hpp"
