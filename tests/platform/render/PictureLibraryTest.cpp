#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestWorld.h"
#include "platform/core/Log.h"
#include "platform/render/PictureLibrary.h"
#include "platform/storage/AssetPaths.h"

using namespace platform;

namespace {

// A picture library drawing into a small software surface, over a copy of one shipped picture
// and files made by the test, in a folder of its own.
class PictureLibraryTest : public ::testing::Test {
  protected:
    PictureLibraryTest() {
        shipped_ = AssetPaths::Root();
        std::filesystem::create_directories(folder_ + "/pictures");
        std::filesystem::copy_file(shipped_ + "/pictures/IconPause.png",
                                   folder_ + "/pictures/IconPause.png");
        AssetPaths::SetRoot(folder_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~PictureLibraryTest() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        AssetPaths::SetRoot(shipped_);
        std::filesystem::remove_all(folder_);
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ + "/pictures/" + name, std::ios::binary) << bytes;
    }

    testkit::TestWorld world_;
    std::string shipped_;
    std::string folder_ = testkit::MakeTempDir("pictures");
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(PictureLibraryTest, LoadsAPngAsATextureOfItsSize) {
    PictureLibrary pictures(renderer_);
    SDL_Texture* texture = pictures.Get("IconPause");
    ASSERT_NE(texture, nullptr);
    int w = 0;
    int h = 0;
    ASSERT_EQ(SDL_QueryTexture(texture, nullptr, nullptr, &w, &h), 0);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_TRUE(world_.LogLines().empty());
}

// A picture of another format named as a PNG is refused, as is a file that is no picture at all:
// no texture, and one line naming the file.
TEST_F(PictureLibraryTest, RefusesWhatIsNotAPng) {
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_SaveBMP(bmp, (folder_ + "/pictures/Bitmap.png").c_str()), 0);
    SDL_FreeSurface(bmp);
    Write("Noise.png", "not a picture");
    PictureLibrary pictures(renderer_);
    for (const std::string name : {"Bitmap", "Noise"}) {
        EXPECT_EQ(pictures.Get(name), nullptr) << name;
        const std::string prefix =
            "cannot load the picture \"" + folder_ + "/pictures/" + name + ".png\": ";
        ASSERT_FALSE(world_.LogLines().empty());
        EXPECT_EQ(world_.LogLines().back().rfind(prefix, 0), 0u) << world_.LogLines().back();
    }
    EXPECT_EQ(world_.LogLines().size(), 2u);
}

}  // namespace
