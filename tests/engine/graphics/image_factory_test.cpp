// Reader choice by name and the decode-or-nothing entry.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "engine/graphics/cJPGImage.h"
#include "engine/graphics/cPNGImage.h"
#include "engine/graphics/cTGAImage.h"
#include "engine/graphics/cXPMImage.h"
#include "engine/graphics/imgFactory.h"
#include "image_fixtures.h"

namespace {

using namespace imgtest;

// Checks that imgCreateForFile picks a reader class from the name alone, ignoring case, and that
// imgOpenFromMemory then decodes with that reader and returns either a finished image or null.
// Most types are found by a substring anywhere in the name, while the XPM reader answers only to
// one whole name without a folder. The caller owns the returned image and deletes it.
TEST(ImageFactory, ReaderByNameSubstring)
{
    const std::pair<const char*, const std::type_info*> cases[] = {
        {"Title.TGA", &typeid(cTGAImage)},
        {"sky.tga.png", &typeid(cTGAImage)}, // the first substring tested wins
        {"data\\menu\\back.jpg", &typeid(cJPGImage)},
        {"a.JPG", &typeid(cJPGImage)},
        {"logo1.png", &typeid(cPNGImage)},
        {"BraskEngine0.XPM", &typeid(cXPMImage)},
        {"braskengine0.xpm", &typeid(cXPMImage)},
        {"data/braskengine0.xpm", nullptr},
        {"other.xpm", nullptr},
        {"picture.jpeg", nullptr},
        {"picture.bmp", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& [name, type] : cases) {
        cFileImage* image = imgCreateForFile(name);
        if (!type)
            EXPECT_EQ(image, nullptr) << (name ? name : "(null)");
        else {
            ASSERT_NE(image, nullptr) << name;
            // Dereferencing the pointer yields the class of the object itself; typeid(image) would
            // name only the pointer type.
            EXPECT_EQ(typeid(*image), *type) << name;
        }
        // Deleting null does nothing, so both branches can share this line.
        delete image;
    }
    // The first 1023 characters are all 'a', so the cut removes the extension and no reader
    // matches.
    const std::string longName = std::string(1100, 'a') + ".png"; // cut at 1023 characters
    EXPECT_EQ(imgCreateForFile(longName.c_str()), nullptr);
}

TEST(ImageFactory, OpenFromMemoryGivesDecodedImagesOnly)
{
    TgaSpec s;
    s.pixels = {1, 2, 3};
    const Bytes tga = writeTga(s);
    // Every call gets a fresh copy because the reader takes the buffer over; tga itself stays
    // usable for the next call.
    cFileImage* good = imgOpenFromMemory("x.tga", memCopy(tga), static_cast<int>(tga.size()));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->GetWidth(), 1);
    delete good;
    // The same bytes under a name that reads them as another format: not found.
    EXPECT_EQ(imgOpenFromMemory("x.png", memCopy(tga), static_cast<int>(tga.size())), nullptr);
    EXPECT_EQ(imgOpenFromMemory("x.jpg", memCopy(tga), static_cast<int>(tga.size())), nullptr);
    EXPECT_EQ(imgOpenFromMemory("x.bmp", memCopy(tga), static_cast<int>(tga.size())), nullptr);
    // This reader needs no input, so a null buffer of size 0 still gives an image.
    cFileImage* page = imgOpenFromMemory("braskengine0.xpm", nullptr, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetHeight(), 64);
    delete page;
}

} // namespace
