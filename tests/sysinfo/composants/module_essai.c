/* Stands for a kernel module file in the tests: the strings modinfo(8) would show. */
__attribute__((section(".modinfo"), used, aligned(1))) static const char infos[] =
    "license=GPL\0"
    "author=Jean Dupont <jean@exemple.org>\0"
    "author=Marie Curie\0"
    "description=Pilote d'essai (son)\0"
    "version=1.2.3\0"
    "srcversion=0A1B2C3D4E5F\0"
    "alias=pci:v00008086d*\0"
    "depends=soundcore,snd\0"
    "vermagic=6.1.0-essai SMP preempt mod_unload\0";
