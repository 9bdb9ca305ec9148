// The model's own feed over shape completion, under the name the tests know it by.
#pragma once

#include "geometry/CompletionFeed.h"

namespace korvel::test {

using korvel::CompletionFeed;

}  // namespace korvel::test
