// The flight coin trails the runner starts at a jetpack or long-flight pickup.
// Until they are laid here they end at once: no coin trail, no end marker.
#include "track/Makesupway.h"

host::Task Makesupway::creacoinforitemfly(float) { co_return; }
host::Task Makesupway::createcoinforitemflylong(float) { co_return; }
