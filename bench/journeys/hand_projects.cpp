#include "hand_projects.h"

#include <fstream>
#include <string>
#include <vector>


namespace hand
{


   namespace
   {


      constexpr int SCREEN_ROW = 1;
      constexpr int RASTER_LABEL_ROW = 100;


      std::string row(int iType, const std::string & strBlock)
      {

         return std::to_string(iType) + " " + std::to_string(strBlock.size()) + "\n" + strBlock;

      }


      // The header counts the layers and the raster's block; the raster label's row ends it.
      void write_project(const std::filesystem::path & path, int cx, int cy, const std::vector < std::string > & straScreens)
      {

         const auto strSize = "Width:" + std::to_string(cx) + "\nHeight:" + std::to_string(cy);

         auto str = "VESTREL_LED_PROJECT v2 " + std::to_string(straScreens.size()) + " " + std::to_string(strSize.size()) + "\n" + strSize + "\n";

         for (auto & strScreen : straScreens)
         {

            str += row(SCREEN_ROW, strScreen);

         }

         str += row(RASTER_LABEL_ROW, "Raster Label:0\nX:0\nY:0\nFontSize:20\n");

         std::ofstream(path, std::ios::binary) << str;

      }


      std::string every_overlay_screen(const std::string & strName, int iColumns, int iRows, int x, int y)
      {

         std::string str = "Name:" + strName + "\nOffsetX:" + std::to_string(x) + "\nOffsetY:" + std::to_string(y) + "\nWidth:128\nHeight:128\nColumns:"
            + std::to_string(iColumns) + "\nRows:" + std::to_string(iRows) + "\nSnakeLimit:" + std::to_string(128 * 128 * 34 * 2) + "\nCornersMode:15\n";

         for (const char * pszKey : { "DrawBoxes", "DrawGrid", "DrawBoxesNames", "DrawCircle", "DrawSnake", "DrawPowerSnake", "DrawScreenSize", "ShowMM", "ShowFT",
            "ShowScreenWeight", "ShowScreenDiagonal", "DrawLayerName", "DrawPower", "DrawInfoLine" })
         {

            str += std::string(pszKey) + ":1\n";

         }

         return str;

      }


   } // namespace


   void write_two_screens_project(const std::filesystem::path & path)
   {

      write_project(path, 1920, 1080,
      {
         "Name:Screen A\nOffsetX:0\nOffsetY:0\nWidth:128\nHeight:128\nColumns:8\nRows:5\n",
         "Name:Screen B\nOffsetX:1100\nOffsetY:500\nWidth:128\nHeight:128\nColumns:4\nRows:3\n",
      });

   }


   void write_every_overlay_8k_project(const std::filesystem::path & path)
   {

      write_project(path, 7680, 4320, { every_overlay_screen("Screen 1", 60, 34, 0, 0) });

   }


   void write_every_overlay_8k_two_screens_project(const std::filesystem::path & path)
   {

      write_project(path, 7680, 4320, { every_overlay_screen("Screen 1", 60, 34, 0, 0), every_overlay_screen("Screen 2", 4, 3, 6000, 3500) });

   }


} // namespace hand
