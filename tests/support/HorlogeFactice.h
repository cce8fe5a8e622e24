/*
 * Every function Source() returns captures the same shared Etat, so its copies advance one cursor
 * together and LecturesFaites counts the reads made through any of them.
 */
#pragma once
// A tick source that hands out given readings in order, so a test decides every elapsed time.
#include "platform/KVHorloge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

class HorlogeFactice {
public:
    explicit HorlogeFactice(std::vector<std::uint32_t> lectures)
        : etat_(std::make_shared<Etat>(Etat{std::move(lectures), 0}))
    {
    }

    kv::SourceTicks Source() const
    {
        return [etat = etat_]() -> std::uint32_t {
            if (etat->suivante >= etat->lectures.size()) {
                ADD_FAILURE() << "horloge lue plus de " << etat->lectures.size() << " fois";
                // A read past the list is a gtest failure but not a crash: it repeats the last
                // reading, or 0 when none were given.
                return etat->lectures.empty() ? 0u : etat->lectures.back();
            }
            return etat->lectures[etat->suivante++];
        };
    }

    std::size_t LecturesFaites() const { return etat_->suivante; }

private:
    struct Etat {
        std::vector<std::uint32_t> lectures;
        std::size_t suivante;
    };
    std::shared_ptr<Etat> etat_;
};
