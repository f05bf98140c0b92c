// Screenshot checks for any test that renders: a PNG the test made against a reference picture kept
// in the source tree, pixel for pixel. Run the tests with CQ_UPDATE_REFERENCES=1 to write the
// references anew (then look at them before committing).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cqtest {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes per pixel, row after row
};

// False with the reason in `error` when the file is missing or not a picture.
bool ReadPng(const std::filesystem::path& path, Image& image, std::string& error);
bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error);

// Passes when both pictures have the same size and no channel of any pixel differs by more than
// `tolerance`. On a mismatch, "<actual>.diff.png" shows the differing pixels in red over a faded copy
// of the reference, and the message names both files, the count and the first differing pixel.
// With CQ_UPDATE_REFERENCES=1 the reference is replaced by the actual picture and the check passes.
::testing::AssertionResult MatchesReference(const std::filesystem::path& actualPng,
                                            const std::filesystem::path& referencePng, int tolerance = 0);

}  // namespace cqtest
