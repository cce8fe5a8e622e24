// The line reader: lines, key/value cutting and the value of a key.
#include "platform/KVLignes.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_view_literals;

TEST(Lignes, AFinalLineFeedEndsTheLastLine)
{
    // An empty text has no lines, and a final line feed adds no empty line after it: "a\n\n" gives
    // "a" and one empty line.
    EXPECT_TRUE(kv::Lignes("").empty());
    EXPECT_EQ(kv::Lignes("a"), (std::vector{"a"sv}));
    EXPECT_EQ(kv::Lignes("a\n"), (std::vector{"a"sv}));
    EXPECT_EQ(kv::Lignes("a\n\nb"), (std::vector{"a"sv, ""sv, "b"sv}));
    EXPECT_EQ(kv::Lignes("a\n\n"), (std::vector{"a"sv, ""sv}));
    EXPECT_EQ(kv::Lignes("\n"), (std::vector{""sv}));
    // A walk stops when asked.
    int vues = 0;
    kv::ParcourirLignes("1\n2\n3\n", [&](std::string_view l) { ++vues; return l != "2"; });
    EXPECT_EQ(vues, 2);
}

TEST(Lignes, KeysAndValues)
{
    // Key and value are trimmed of spaces, tabs and the carriage return.
    const kv::CleValeur a = kv::CouperLigne("model name\t: Intel(R) Core(TM) i7 \r", ':');
    EXPECT_EQ(a.cle, "model name");
    EXPECT_EQ(a.valeur, "Intel(R) Core(TM) i7");
    // Only the first separator cuts; later ones stay in the value.
    const kv::CleValeur b = kv::CouperLigne("  NAME=\"Debian GNU/Linux\"=x", '=');
    EXPECT_EQ(b.cle, "NAME");
    EXPECT_EQ(b.valeur, "\"Debian GNU/Linux\"=x");
    // With no separator, the whole trimmed line is the key.
    const kv::CleValeur c = kv::CouperLigne(" [Desktop Entry] ", '=');
    EXPECT_EQ(c.cle, "[Desktop Entry]");
    EXPECT_TRUE(c.valeur.empty());

    const std::string statut = "Name:\tbash\nUmask:\t0022\nUid:\t1000\t1000\t1000\t1000\nUidx:\t5\nGid: 100 \n";
    EXPECT_EQ(kv::ValeurDeCle(statut, "Uid", ':'), "1000\t1000\t1000\t1000");
    EXPECT_EQ(kv::ValeurDeCle(statut, "Gid", ':'), "100");
    EXPECT_EQ(kv::ValeurDeCle(statut, "Name", ':'), "bash");
    // The key stands right before the separator, at the start of the line.
    EXPECT_TRUE(kv::ValeurDeCle(statut, "Ui", ':').empty());
    EXPECT_TRUE(kv::ValeurDeCle(statut, "mask", ':').empty());
    // A key with nothing after its separator gives an empty value.
    EXPECT_TRUE(kv::ValeurDeCle("Uid:", "Uid", ':').empty());
}
