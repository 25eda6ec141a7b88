#include "led_design/preset/builtin_presets.h"

#include "veru/string/string.h"


namespace
{


   struct builtin_preset
   {

      const char * m_pszName;
      int m_iCabinetPixels;
      int m_iLabelFontSize;
      int m_iScreenSizeFontSize;
      const char * m_pszBoxColor1;
      const char * m_pszBoxColor2;

   };


   const builtin_preset g_builtinpreseta[] =
   {
      { "P 2.6mm", 192, 40, 0, "581845", "900C3F" },
      { "P 2.9mm", 168, 40, 0, "B54000", "00DF00" },
      { "P 3.9mm", 128, 40, 0, "2E4053", "2980B9" },
      { "P 4.8mm", 104, 40, 0, "A1A100", "DFDF00" },
      { "P 5.9mm", 84, 40, 0, "E74C3C", "E74C3C" },
      { "P 7.9mm", 64, 40, 1, "BA4A00", "00DF00" },
      { "P 8.9mm", 56, 10, 1, "003700", "00DF00" },
      { "P 10 mm", 48, 30, 0, "9C3297", "003700" },
      { "P 6.25", 80, 10, 1, "00B601", "DF4A00" },
   };


   // The lines of older files are kept as they were, keys that no reader knows included.
   ::string preset_block(const builtin_preset & preset)
   {

      ::string str;

      str.format(
         "undefined:boxes\nSnakeMode:1\nDrawSnake:false\nPowerVolts:110\nPowerPhases:1\nPowerWatts:100\n"
         "DrawPowerSnake:false\nDrawBoxes:true\nDrawGrid:false\nDrawCircle:false\nDrawCorners:false\n"
         "DrawBoxesNames:false\nBoxesNamesReverse:false\nDrawScreenSize:false\nHeight:%d\nWidth:%d\n"
         "Columns:5\nRows:3\noffsetX:0\noffsetY:0\nGridWidth:1\nCircleWidth:1\nLabelFontSize:%d\n"
         "ScreenSizeFontSize:%d\nundefined:1\nName:%s\nundefined:200\nBoxColors_1:%s\nBoxColors_2:%s\n"
         "BoxBorderColor:EFDADE\nCircleColor:FFFFFF\nLabelsColor:AAFF00\nScreenSizeColor:0000FF\n"
         "BoxesNamesColor:DEAABF\nundefined:1000\nundefined:true\nundefined:2,3\nundefined:true\n",
         preset.m_iCabinetPixels, preset.m_iCabinetPixels, preset.m_iLabelFontSize, preset.m_iScreenSizeFontSize,
         preset.m_pszName, preset.m_pszBoxColor1, preset.m_pszBoxColor2);

      return str;

   }


} // namespace


::string builtin_presets_text()
{

   // The count says 8 while nine rows follow: the reader takes count + 1 rows.
   ::string str("VESTREL_LED_PRESETS v2 8\n");

   for (auto & preset : g_builtinpreseta)
   {

      auto strBlock = preset_block(preset);

      str.append_format("1 %lld\n", (long long) strBlock.length());

      str += strBlock;

   }

   return str;

}
