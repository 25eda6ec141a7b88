#include "led_design/dialog/dialog_filters.h"
#include "veru/file_dialog/file_dialog.h"

#include <gtest/gtest.h>


namespace
{


   ::string delivered_name(const ::file::file_dialog_filter & filter, long long iChosen, const char * pszTyped, bool bSave = true)
   {

      auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

      pdialog->m_filter = filter;

      pdialog->m_bSave = bSave;

      pdialog->m_iChosenFilter = iChosen;

      pdialog->m_pathaChosen.add(::file::path(pszTyped));

      return ::string(dialog_file_path(*pdialog));

   }


   ::string item_text(const ::file::file_dialog_filter & filter)
   {

      ::string str;

      for (auto & item : filter)
      {

         str += item.m_strName + "|" + item.m_strPattern + ";";

      }

      return str;

   }


} // namespace


TEST(DialogFilters, SaveDialogsCompleteTheTypedNameWithTheSelectedExtension)
{

   struct case_t { ::file::file_dialog_filter (* pfilter)(); long long iChosen; const char * pszTyped; const char * pszDelivered; };

   const case_t cases[] =
   {
      { save_image_filter, 0, "wall", "wall.png" },
      { save_image_filter, 0, "wall.png", "wall.png" },
      { save_image_filter, 0, "wall.PNG", "wall.PNG" },
      { save_image_filter, 0, "wall.jpg", "wall.png" },
      { save_image_filter, 0, "wall.txt", "wall.txt.png" },
      { save_image_filter, 2, "render", "render.jpg" },
      { save_image_filter, 5, "wall.jpg", "wall.jpg" },
      { save_image_filter, 5, "wall", "wall" },
      { save_project_filter, 0, "show", "show.hvnx" },
      { save_project_filter, 0, "show.png", "show.png.hvnx" },
      { save_project_filter, 1, "show", "show" },
      { screen_setup_xml_filter, 0, "layout", "layout.xml" },
      { screen_setup_xml_filter, 0, "layout.XML", "layout.XML" },
      { save_psd_filter, 0, "frame", "frame.psd" },
      { save_png_filter, 1, "frame", "frame" },
      // No valid selection: as chosen.
      { save_image_filter, -1, "wall", "wall" },
      { save_image_filter, 6, "wall", "wall" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(delivered_name(c.pfilter(), c.iChosen, c.pszTyped), c.pszDelivered) << c.pszTyped << " with item " << c.iChosen;

   }

}


TEST(DialogFilters, OpenDialogsAndCancelsDeliverThePathAsChosen)
{

   EXPECT_EQ(delivered_name(open_project_filter(), 0, "show", false), "show");

   auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

   pdialog->m_filter = save_image_filter();

   pdialog->m_bSave = true;

   pdialog->m_iChosenFilter = 0;

   EXPECT_TRUE(dialog_file_path(*pdialog).is_empty());

}


TEST(DialogFilters, ItemsAreListedInTheirOrderWithTheirTexts)
{

   EXPECT_EQ(item_text(save_image_filter()), "PNG Image|*.png;TGA Image|*.tga;JPG Image|*.jpg;BMP Image|*.bmp;Photoshop Image|*.psd;All Files|*.*;");

   EXPECT_EQ(item_text(open_project_filter()), "hvnx Project File|*.hvnx;");

   EXPECT_EQ(item_text(save_project_filter()), "Hvnx Project Files|*.hvnx;All Files|*.*;");

   EXPECT_EQ(item_text(presets_filter()), "Hvnx Presets File|*.hvnx_presets;");

   EXPECT_EQ(item_text(save_png_filter()), "PNG Image|*.png;All Files|*.*;");

   EXPECT_EQ(item_text(save_psd_filter()), "PSD Document|*.psd;All Files|*.*;");

   EXPECT_EQ(item_text(screen_setup_xml_filter()), "Resolute Arena XML Document|xml;");

}


TEST(DialogFilters, ThePictureFilterIsHandedOutAsIndependentCopies)
{

   ::file::file_dialog_filter filter1;

   get_image_filter(filter1);

   EXPECT_EQ(item_text(filter1), "PNG image|*.png;JPG image|*.jpg;BMP image|*.bmp;TGA image|*.tga;");

   filter1[0].m_strName = "changed";

   filter1.erase(3);

   ::file::file_dialog_filter filter2;

   get_image_filter(filter2);

   EXPECT_EQ(item_text(filter2), "PNG image|*.png;JPG image|*.jpg;BMP image|*.bmp;TGA image|*.tga;");

}
