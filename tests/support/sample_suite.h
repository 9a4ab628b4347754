// A suite of tests on the sample data set (tools/mksample): the set is written
// once into a folder of its own when the suite starts and copied into each
// test's folder before the test runs. For the e2e tests, which link the
// sample data library.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tools/mksample/sample.h"

namespace battlefix {

template <class Base>
class SampleDataTest : public Base {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/sq2-sample-XXXXXX";
        if (!mkdtemp(pattern)) return;
        data_ = pattern;
        std::string log;
        if (WriteSampleData(data_.string(), &log) != 0) data_.clear();
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        if (!data_.empty()) std::filesystem::remove_all(data_, ec);
    }
    void SetUp() override {
        Base::SetUp();
        ASSERT_FALSE(data_.empty()) << "the sample data set was not written";
        std::filesystem::copy(data_, ".", std::filesystem::copy_options::recursive |
                                              std::filesystem::copy_options::overwrite_existing);
    }

private:
    static inline std::filesystem::path data_;
};

}  // namespace battlefix
