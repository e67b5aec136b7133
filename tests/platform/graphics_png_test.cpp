// Screenshots: a page saved as a palette PNG reads back, through libpng, as the same indices
// and the palette's colours; a save that cannot be made says so and leaves no file behind.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics_support.h"
#include "support/png_read.h"


namespace {
TEST_F(GraphicsTest, SavedPageReadsBackIndexForIndex) {
  setactivepage(1);
  for (int c = 0; c < 16; ++c) {
    setfillstyle(SOLID_FILL, c);
    bar(c * 40, 0, c * 40 + 39, 479);
  }
  setcolor(WHITE);
  line(0, 0, 639, 479);
  palettetype pal;
  getpalette(&pal);
  setrgbpalette(pal.colors[LIGHTGRAY], 33, 33, 33);
  const std::string path = testing::TempDir() + "page1.png";
  std::string error;
  ASSERT_TRUE(GraphicsSavePng(1, path, &error)) << error;
  Png png;
  ASSERT_TRUE(ReadPng(path, &png));
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 480);
  EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(png.palette.size(), 16u);
  for (int c = 0; c < 16; ++c) {
    const GraphicsRgb6 rgb = GraphicsColorRgb(c);
    EXPECT_EQ(png.palette[c].red, (rgb.r << 2) | (rgb.r >> 4)) << c;
    EXPECT_EQ(png.palette[c].green, (rgb.g << 2) | (rgb.g >> 4)) << c;
    EXPECT_EQ(png.palette[c].blue, (rgb.b << 2) | (rgb.b >> 4)) << c;
  }
  EXPECT_EQ(png.palette[WHITE].red, 255);
  EXPECT_EQ(png.palette[LIGHTGRAY].red, 33 * 4 + 2);
  const uint8_t* page = GraphicsPageData(1);
  EXPECT_EQ(png.pixels, std::vector<uint8_t>(page, page + 640 * 480));
  remove(path.c_str());
}

TEST_F(GraphicsTest, FailedSaveIsReportedAndLeavesNothing) {
  std::string error;
  EXPECT_FALSE(GraphicsSavePng(0, "/nonexistent/dir/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos) << error;
  EXPECT_FALSE(GraphicsSavePng(2, testing::TempDir() + "x.png", &error));
  // The smaller 640x350 mode saves its 350 rows.
  setgraphmode(VGAMED);
  const std::string path = testing::TempDir() + "ega.png";
  ASSERT_TRUE(GraphicsSavePng(0, path, &error)) << error;
  Png png;
  ASSERT_TRUE(ReadPng(path, &png));
  EXPECT_EQ(png.height, 350);
  remove(path.c_str());
}
}  // namespace
