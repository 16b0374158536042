#include <cstdio>

int main() {
    std::puts("sprintline: the game is being built; run the tests with 'make test'.");
    return 0;
}
