/*
 * Holds the fixed reference cards of the 2D and 3D display charts as two constant tables. Each
 * accessor hands its table out as a read-only span over static storage, so the rows and their
 * label pointers stay valid for the whole run.
 */
#include "programs/commun_video/KVReferencesVideo.h"

namespace kv::video {

namespace {

// Each row is position, label and index. Positions run 1 to 16 in row order, and the last row
// carries 100.
constexpr CarteReference Cartes2D[] = {
    {1, "Intel i740 AGP", 6},
    {2, "S3 Trio 3D ", 7},
    {3, "Matrox Mystique PCI", 10},
    {4, "Matrox Millenium G200 AGP", 14},
    {5, "ATI Rage Fury 128 AGP", 15},
    {6, "Kyro 2", 17},
    {7, "Creative Graphics Blaster AGP", 18},
    {8, "Creative Annihilator Pro DDR AGP 4X", 35},
    {9, "Leadtek GeForce 3 TD", 41},
    {10, "GeForce 2 GTS DDR AGP 4X", 50},
    {11, "GeForce 4 Ti 4200", 67},
    {12, "GeForce 4 MX 440", 76},
    {13, "ATI Radeon 9700 Pro", 87},
    {14, "GeForce Go 7400", 82},
    {15, "ATI Radeon 9800 Pro", 90},
    {16, "GeForce 8800 GTS 640 Mo DDR3", 100},
};

// Four rows only. The top one, at position 4, carries 100 like the 2D table's last row.
constexpr CarteReference Cartes3D[] = {
    {1, "GeForce Go 7400 sur Core Duo T2300", 26},
    {2, "GeForce 7800 GTX 256 Mo sur Athlon FX53", 46},
    {3, "GeForce 8600 GTS 256 Mo sur Core 2 Duo 6420", 71},
    {4, "GeForce 8800 GTS 640 Mo DDR3 sur Core 2 Duo 6600", 100},
};

} // namespace

std::span<const CarteReference> CartesVideo2D()
{
    return Cartes2D;
}

std::span<const CarteReference> CartesVideo3D()
{
    return Cartes3D;
}

} // namespace kv::video
