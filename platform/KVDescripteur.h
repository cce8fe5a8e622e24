#pragma once
// One open file descriptor and its single owner: closed by the destructor, moved but never
// copied, so that no path through the code can close it twice or forget it.
#include <unistd.h>

#include <utility>

namespace kv {

class Descripteur {
public:
    Descripteur() = default;
    // Takes `fd` over (a negative value: nothing is owned).
    explicit Descripteur(int fd) noexcept : fd_(fd) {}
    Descripteur(Descripteur&& autre) noexcept : fd_(std::exchange(autre.fd_, -1)) {}
    Descripteur& operator=(Descripteur&& autre) noexcept
    {
        if (this != &autre)
            reset(std::exchange(autre.fd_, -1));
        return *this;
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    ~Descripteur() { reset(); }

    int get() const noexcept { return fd_; }
    bool valid() const noexcept { return fd_ >= 0; }
    // Gives the descriptor up without closing it; the caller owns it now.
    int release() noexcept { return std::exchange(fd_, -1); }
    // Closes what is owned, then owns `fd`.
    void reset(int fd = -1) noexcept
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

} // namespace kv
