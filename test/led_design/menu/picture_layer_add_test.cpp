// The Add Image Layer command over a real picture, decoded by the imaging back-end.
#ifdef _WIN32


#include "../frame_build_support.h"
#include "../frame_lock_holder.h"
#include "../led_design_test_support.h"
#include "led_design/layer/image_layer.h"
#include "led_design/menu/TopMenuSubmenu.h"
#include "veru/file/path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>


namespace
{


   // A controller that keeps the file dialogs it is asked to show.
   class picture_dialog_global :
      public ::Global
   {
   public:


      std::vector < ::pointer < ::file::file_dialog > > m_dialoga;


      void show_file_dialog(::file::file_dialog * pdialog) override { m_dialoga.emplace_back(pdialog); }


   };


   void write_hex_file(const std::filesystem::path & path, const std::string & strHex)
   {

      std::ofstream stream(path, std::ios::binary);

      for (size_t i = 0; i + 1 < strHex.size(); i += 2)
      {

         stream.put((char) std::stoi(strHex.substr(i, 2), nullptr, 16));

      }

   }


} // namespace


TEST(PictureLayerAdd, APictureAddedWhenNoLayerIsCurrentBecomesCurrent)
{

   ::frame_build_test::fixture f;

   led_design_test::temporary_folder folder("vestrel_picture_layer_add");

   write_hex_file(folder.m_path / "red_blue.png", ::frame_build_test::PNG_RED_BLUE_HEX);

   auto pglobal = ::pointer < picture_dialog_global >::adopt(new picture_dialog_global());

   pglobal->m_pcontext = f.m_pglobal->m_pcontext;

   pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

   pglobal->m_pproject->m_layera.clear();

   pglobal->m_pproject->set_selected(-1);

   // None current, then the added picture current: a later add leaves the index as it is.
   for (long long iSelectedBefore : { -1LL, 0LL })
   {

      pglobal->m_pproject->set_selected(iSelectedBefore);

      ::Halvern_VestrelPro::TopMenuSubmenu::addImageLayer(pglobal);

      ASSERT_FALSE(pglobal->m_dialoga.empty());

      auto pdialog = pglobal->m_dialoga.back();

      pdialog->m_pathaChosen.add(::file::path(folder.path_text("red_blue.png")));

      pdialog->m_functionCallback(*pdialog);

      ASSERT_TRUE(pglobal->m_pproject->get_layer(0)) << "the picture decodes and is added in front";

      EXPECT_EQ(pglobal->m_pproject->m_iSelected.load(), 0) << "selected before: " << iSelectedBefore;

   }

   EXPECT_EQ(pglobal->m_pproject->m_layera.get_count(), 2);

   // The layer keeps the picture as PNG bytes, which the project file writes.
   auto ppicture = dynamic_cast < ::image_layer * >(pglobal->m_pproject->get_layer(0).m_p);

   ASSERT_TRUE(ppicture);

   EXPECT_EQ(std::string(ppicture->m_memoryPng.to_hex().c_str()).substr(0, 16), std::string(::frame_build_test::PNG_RED_BLUE_HEX).substr(0, 16)) << "a PNG signature";

   // A frame being built holds the add back until its lock is let go.
   long long iCountWhileHeld = -1;

   {

      led_design_test::frame_lock_holder holder(pglobal, [&]() { iCountWhileHeld = pglobal->m_pproject->m_layera.get_count(); });

      ::Halvern_VestrelPro::TopMenuSubmenu::addImageLayer(pglobal);

      auto pdialog = pglobal->m_dialoga.back();

      pdialog->m_pathaChosen.add(::file::path(folder.path_text("red_blue.png")));

      pdialog->m_functionCallback(*pdialog);

   }

   EXPECT_EQ(iCountWhileHeld, 2);

   EXPECT_EQ(pglobal->m_pproject->m_layera.get_count(), 3);

   pglobal->m_pproject.release();

   // The dialogs' callbacks hold the controller.
   pglobal->m_dialoga.clear();

}


#endif
