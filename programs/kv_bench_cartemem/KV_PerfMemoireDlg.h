#pragma once
// Test page of the memory card benchmark: the write, the prompt to take the card out and put it
// back, the read (again as long as the user asks), the deletion, then the results page.
#include "common/KVPageTest.h"
#include "platform/KVHorloge.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kv::carte {

class TPerfMemoireDlg : public kv::TKVPageTest {
    Q_OBJECT
public:
    explicit TPerfMemoireDlg(QWidget* parent = nullptr);

    void SetLecteur(const std::string& point) { FLecteur = point; }
    const std::string& Lecteur() const { return FLecteur; }
    void LancerTests() override;

    std::int32_t DebitEcriture() const { return ecriture_; }
    std::int32_t DebitLecture() const { return lecture_; }

private:
    std::string FLecteur;
    std::int32_t ecriture_ = 0;
    std::int32_t lecture_ = 0;
};

} // namespace kv::carte
