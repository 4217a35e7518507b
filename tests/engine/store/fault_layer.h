#pragma once
// A file layer for tests: counts the calls a store makes and, at a chosen
// call, either fails it with an error (the store goes on) or stops there as a
// killed program would: that call and every later one change nothing. Only
// close still happens, as the kernel closes a killed program's files (which
// also drops its lock).

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/store/file_layer.h"

class FaultLayer : public eng::FileLayer {
public:
    enum class Fault {
        None,
        Fail,      // call `step` fails with `error`
        FailEach,  // every call named `name` fails with `error`
        Stop,      // the program dies at call `step`
        Tear,      // the same, but a write there gets half its bytes out first
    };

    void failAt(int step, int error) { set(Fault::Fail, step, error); }
    void failEach(const std::string& name, int error) {
        set(Fault::FailEach, 0, error);
        name_ = name;
    }
    void stopAt(int step) { set(Fault::Stop, step, 0); }
    void tearAt(int step) { set(Fault::Tear, step, 0); }
    void heal() { set(Fault::None, 0, 0); }

    // Calls made so far, and their names in order.
    int calls() const { return int(names_.size()); }
    const std::vector<std::string>& names() const { return names_; }
    // True once the program has "died".
    bool stopped() const { return stopped_; }

    int open(const char* path, int flags, mode_t mode) override {
        return proceed("open") ? eng::FileLayer::open(path, flags, mode) : -1;
    }
    int createUnique(std::string& pathTemplate) override {
        return proceed("createUnique") ? eng::FileLayer::createUnique(pathTemplate) : -1;
    }
    ssize_t read(int fd, void* buffer, size_t size) override {
        return proceed("read") ? eng::FileLayer::read(fd, buffer, size) : -1;
    }
    ssize_t write(int fd, const void* bytes, size_t size) override {
        if (fault_ == Fault::Tear && !stopped_ && calls() + 1 == step_) {
            names_.push_back("write");
            stopped_ = true;
            eng::FileLayer::write(fd, bytes, size / 2);
            errno = EIO;
            return -1;
        }
        return proceed("write") ? eng::FileLayer::write(fd, bytes, size) : -1;
    }
    int fsync(int fd) override { return proceed("fsync") ? eng::FileLayer::fsync(fd) : -1; }
    int close(int fd) override {
        const bool go = proceed("close");
        const int result = eng::FileLayer::close(fd);  // even a killed program's files close
        return go ? result : -1;
    }
    int fstat(int fd, struct stat* info) override { return proceed("fstat") ? eng::FileLayer::fstat(fd, info) : -1; }
    int fchmod(int fd, mode_t mode) override { return proceed("fchmod") ? eng::FileLayer::fchmod(fd, mode) : -1; }
    int flock(int fd, int operation) override { return proceed("flock") ? eng::FileLayer::flock(fd, operation) : -1; }
    int rename(const char* from, const char* to) override {
        return proceed("rename") ? eng::FileLayer::rename(from, to) : -1;
    }
    int unlink(const char* path) override { return proceed("unlink") ? eng::FileLayer::unlink(path) : -1; }
    int mkdir(const char* path, mode_t mode) override {
        return proceed("mkdir") ? eng::FileLayer::mkdir(path, mode) : -1;
    }

private:
    void set(Fault fault, int step, int error) {
        fault_ = fault;
        step_ = step;
        error_ = error;
        stopped_ = false;
    }
    // False when the call must not happen; errno is set then.
    bool proceed(const char* name) {
        names_.emplace_back(name);
        const bool here = calls() == step_;
        if (stopped_ || ((fault_ == Fault::Stop || fault_ == Fault::Tear) && here)) {
            stopped_ = true;
            errno = EIO;
            return false;
        }
        if ((fault_ == Fault::Fail && here) || (fault_ == Fault::FailEach && name_ == name)) {
            errno = error_;
            return false;
        }
        return true;
    }

    Fault fault_ = Fault::None;
    int step_ = 0;
    int error_ = 0;
    std::string name_;
    bool stopped_ = false;
    std::vector<std::string> names_;
};
