#pragma once

/// `ads.requests` and `ads.banner`.
void registerAdProbes();
