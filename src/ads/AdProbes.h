#pragma once

/// `ads.requests`, `ads.banner`, `promo.alow`, `promo.continuedjumptolink`,
/// `promo.online` and `links.opened`.
void registerAdProbes();
