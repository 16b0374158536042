// Track operations the runner starts whose own parts are not built yet: until
// then they end at once (no coin trail is laid for a flight).
#include "track/Makesupway.h"

host::Task Makesupway::MuvingbackAllemtyWenhaveitemVan(bool) { co_return; }
host::Task Makesupway::creacoinforitemfly(float) { co_return; }
host::Task Makesupway::createcoinforitemflylong(float) { co_return; }
