/*
 * Resets the shared power-up flags on creation and publishes this instance on start.
 */
#include "runstate/Manageritem.h"

void Manageritem::onCreate() { DeleteAllItemWendie(); }

void Manageritem::start() { mngitem = this; }

void Manageritem::DeleteAllItemWendie() {
    van = giay = x2coin = hutcoin = baycoin = baylongcoin = usingbayitembuy = false;
}
