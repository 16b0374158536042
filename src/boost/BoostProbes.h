#pragma once

/// The max-speed meter's, the dash's and the activation window's probes.
void registerBoostProbes();
