// Closes the viewable window of that title as a window manager would, once it has been viewable
// for the delay; for the scripts that run a program whose window they cannot reach otherwise.
//   kv_test_fermer_fenetre TITRE DELAI_MS
// Code 0 once the message is sent, 1 when no such window showed within 30 s or no display.
#include "tests/kernels/video2d/FermetureX11.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage : %s TITRE DELAI_MS\n", argv[0]);
        return 2;
    }
    test::FermetureDifferee fermeture(argv[1], std::chrono::milliseconds(std::atoi(argv[2])));
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(35);
    while (!fermeture.Envoyee() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!fermeture.Envoyee()) {
        std::fprintf(stderr, "%s : aucune fenêtre « %s » affichée\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
