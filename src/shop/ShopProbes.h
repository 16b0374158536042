#pragma once
namespace host { class Probes; }

/// shop.cost, shop.chosen, shop.page: the character and board shop's state.
void registerShopProbes(host::Probes& probes);
