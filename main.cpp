// The program's entry. Until the application shell lands it only says what it would do.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::puts("fernwhistle: the application shell is not built yet; nothing to show.");
    return 0;
}
