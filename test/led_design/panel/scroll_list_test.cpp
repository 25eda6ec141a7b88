#include "led_design/panel/LayerPreviewImage.h"
#include "led_design/panel/ScrollList.h"
#include "led_design/panel/WidgetWithBackground.h"
#include "led_design/layer/image_layer.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/nano2d/text_box.h"
#include "veru/nanoui/label.h"

#include "../frame_lock_holder.h"
#include "../led_design_test_support.h"
#include "../../veru/nanoui/recording_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>


namespace
{


   using ::Halvern_VestrelPro::LayerPreviewImage;
   using ::Halvern_VestrelPro::ScrollList;


   // A list under a plain parent over the design's controller and an empty project.
   class scroll_list_design
   {
   public:


      led_design_test::design m_design;
      ::pointer < ::nanoui::Widget > m_pparent = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(nullptr));
      ScrollList * m_plist;


      explicit scroll_list_design(bool bLayerList = true)
      {

         m_design.m_pproject->m_layera.clear();

         m_design.m_pglobal->m_pproject = m_design.m_pproject;

         m_design.m_pglobal->get_presets().clear();

         m_plist = ::pointer < ScrollList >::adopt(new ScrollList(m_pparent, m_design.m_pglobal, bLayerList)).get();

      }


      ~scroll_list_design()
      {

         m_pparent->dispose();

         m_design.m_pglobal->m_pproject.release();

      }


      ::pointer < ::app_layer > add(int iType, const char * pszName, bool bPreset = false)
      {

         auto player = m_design.m_pproject->create_layer(iType);

         player->m_strName = pszName;

         (bPreset ? m_design.m_pglobal->get_presets() : m_design.m_pproject->m_layera).add(player.get());

         return player;

      }


      void refresh() { m_plist->update_from_project(nullptr); }


      ::nanoui::Widget * row(::app_layer * player)
      {

         ::pointer < ScrollList::list_item > pitem;

         return m_plist->m_mapItem.lookup(player, pitem) ? (::nanoui::Widget *) pitem->m_prow : nullptr;

      }


      std::vector < ::nanoui::Widget * > children()
      {

         std::vector < ::nanoui::Widget * > widgeta;

         for (auto & pwidget : m_plist->m_children)
         {

            widgeta.push_back(pwidget.get());

         }

         return widgeta;

      }


   };


   std::string caption_of(::nanoui::Label * plabel) { return plabel->m_strCaption.c_str(); }


} // namespace


TEST(LayerPreview, PreferredSizeIsFixedAndTheLogoLayerIsTitledLogo)
{

   scroll_list_design d;

   auto pscreen = d.add(e_layer_type_screen, "Main wall");

   auto plogo = d.add(e_layer_type_picture, "company.png");

   plogo->m_bLogo = true;

   d.refresh();

   auto ppreview = d.m_plist->get_item(0)->m_ppreview;

   EXPECT_EQ(ppreview->preferred_size(nullptr), (::size_type < int >{ 140, 85 }));

   EXPECT_EQ(ppreview->m_sizeFixed, (::size_type < int >{ 140, 85 })) << "rendering fixes the size";

   EXPECT_EQ(std::string(ppreview->title_text().c_str()), "Main wall");

   EXPECT_EQ(std::string(d.m_plist->get_item(1)->m_ppreview->title_text().c_str()), "Logo");

   EXPECT_EQ(pscreen->m_ppreview, (void *) ppreview);

}


TEST(ScrollList, RowsComeInTheLayersDrawingOrderAndThePresetsOwnOrder)
{

   {

      scroll_list_design d;

      auto p1 = d.add(e_layer_type_screen, "L1");

      auto p2 = d.add(e_layer_type_picture, "L2");

      auto p3 = d.add(e_layer_type_screen, "L3");

      d.refresh();

      EXPECT_EQ(d.children(), (std::vector < ::nanoui::Widget * >{ d.row(p3), d.row(p2), d.row(p1) }));

      ASSERT_EQ(d.row(p1)->m_children.size(), 2) << "the info grid, then the preview";

      EXPECT_EQ(d.row(p1)->m_children[1].get(), (::nanoui::Widget *) d.m_plist->get_item(0)->m_ppreview);

      EXPECT_TRUE(d.m_plist->rows_follow_layers());

      auto & layera = d.m_design.m_pproject->m_layera;

      ::pointer < ::app_layer > playerFirst = layera[0];

      layera[0] = layera[2];

      layera[2] = playerFirst;

      EXPECT_FALSE(d.m_plist->rows_follow_layers()) << "two layers swapped: the rows no longer follow";

   }

   scroll_list_design d(false);

   auto p1 = d.add(e_layer_type_screen, "P1", true);

   auto p2 = d.add(e_layer_type_screen, "P2", true);

   d.refresh();

   EXPECT_EQ(d.children(), (std::vector < ::nanoui::Widget * >{ d.row(p1), d.row(p2) }));

}


TEST(ScrollList, ValueLabelsShowPixelsAndGridCounts)
{

   scroll_list_design d;

   ::pointer < ::boxes_layer > pscreen = d.add(e_layer_type_screen, "S");

   pscreen->m_iColumns = 12;

   pscreen->m_iRows = 10;

   pscreen->m_iBoxWidth = 100;

   pscreen->m_iBoxHeight = 50;

   pscreen->m_iHalfColumns = ::e_half_first_column;

   ::pointer < ::image_layer > ppicture = d.add(e_layer_type_picture, "P");

   ppicture->m_iDisplayWidth = 321;

   ppicture->m_iDisplayHeight = 123;

   d.refresh();

   struct case_t { long long iIndex; const char * pszColumns; const char * pszRows; };

   const case_t cases[] = { { 0, "11.50", "10.00" }, { 1, "N/A", "N/A" } };

   for (const auto & c : cases)
   {

      auto pitem = d.m_plist->get_item(c.iIndex);

      auto player = d.m_design.m_pproject->m_layera[c.iIndex];

      EXPECT_EQ(caption_of(pitem->m_plabelColumns), c.pszColumns);

      EXPECT_EQ(caption_of(pitem->m_plabelRows), c.pszRows);

      EXPECT_EQ(caption_of(pitem->m_plabelWidth), std::to_string(player->get_pixel_width()));

      EXPECT_EQ(caption_of(pitem->m_plabelHeight), std::to_string(player->get_pixel_height()));

   }

   EXPECT_EQ(caption_of(d.m_plist->get_item(0)->m_plabelWidth), "1150") << "11.5 cabinets of 100";

   EXPECT_EQ(caption_of(d.m_plist->get_item(1)->m_plabelWidth), "321");

   pscreen->m_iHalfColumns = ::e_half_last_row;

   d.refresh();

   EXPECT_EQ(caption_of(d.m_plist->get_item(0)->m_plabelColumns), "12.00");

   EXPECT_EQ(caption_of(d.m_plist->get_item(0)->m_plabelRows), "9.50");

}


// The Rows figure has a fixed width, so its label keeps its caption broken into rows between
// frames: a new count drops them, and an unchanged one keeps them.
TEST(ScrollList, ANewCountHasTheFixedWidthRowsFigureBrokenAgain)
{

   scroll_list_design d;

   ::pointer < ::boxes_layer > pscreen = d.add(e_layer_type_screen, "S");

   pscreen->m_iRows = 5;

   d.refresh();

   auto plabelRows = d.m_plist->get_item(0)->m_plabelRows;

   ASSERT_GT(plabelRows->m_sizeFixed.cx, 0);

   auto ptextbox = ::pointer < ::nano2d::text_box >::adopt(new ::nano2d::text_box());

   plabelRows->m_ptextbox = ptextbox;

   d.refresh();

   EXPECT_EQ(plabelRows->m_ptextbox.get(), ptextbox.get()) << "the same caption";

   pscreen->m_iRows = 4;

   d.refresh();

   EXPECT_EQ(caption_of(plabelRows), "4.00");

   EXPECT_FALSE(plabelRows->m_ptextbox) << "the rows of \"5.00\" would still be drawn";

}



TEST(ScrollList, RefreshReusesItemsAndCutsDepartedLayersLoose)
{

   scroll_list_design d;

   auto p1 = d.add(e_layer_type_screen, "L1");

   auto p2 = d.add(e_layer_type_screen, "L2");

   auto p3 = d.add(e_layer_type_screen, "L3");

   d.refresh();

   auto pitem2 = d.m_plist->get_item(1);

   auto prow2 = d.row(p2);

   d.refresh();

   EXPECT_EQ(d.m_plist->m_mapItem.get_count(), 3) << "no new items";

   EXPECT_EQ(d.children().size(), 3u);

   EXPECT_EQ(d.row(p2), prow2) << "no new rows";

   EXPECT_EQ(prow2->m_children.size(), 2) << "no new widgets";

   d.m_design.m_pproject->m_layera.erase_at(1);

   // A layer command holding the frame lock holds the refresh back until it lets go.
   std::vector < ::nanoui::Widget * > childrenWhileHeld;

   {

      led_design_test::frame_lock_holder holder(d.m_design.m_pglobal, [&]() { childrenWhileHeld = d.children(); });

      d.refresh();

   }

   EXPECT_EQ(childrenWhileHeld.size(), 3u) << "refreshed while the lock was held";

   EXPECT_EQ(d.children(), (std::vector < ::nanoui::Widget * >{ d.row(p3), d.row(p1) }));

   EXPECT_FALSE(pitem2->m_ppreview->m_player) << "the preview holds no layer";

   EXPECT_EQ(p2->m_ppreview, nullptr) << "nor does the layer point at it";

   EXPECT_FALSE(prow2->visible());

   d.m_design.m_pproject->m_layera.add(p2.get());

   d.refresh();

   EXPECT_EQ(d.m_plist->get_item(2), pitem2) << "the same item";

   EXPECT_EQ(d.children().front(), prow2);

   EXPECT_TRUE(prow2->visible());

   EXPECT_EQ(pitem2->m_ppreview->m_player.get(), p2.get());

   EXPECT_EQ(p2->m_ppreview, (void *) pitem2->m_ppreview);

   d.m_design.m_pproject->m_layera.clear();

   d.refresh();

   EXPECT_TRUE(d.children().empty());

   EXPECT_EQ(d.m_plist->m_mapItem.get_count(), 3) << "items stay, hidden";

}


TEST(ScrollList, APreviewGoneLeavesItsLayerWithoutABackReference)
{

   ::pointer < ::app_layer > player;

   {

      scroll_list_design d;

      player = d.add(e_layer_type_screen, "kept");

      d.refresh();

      ASSERT_NE(player->m_ppreview, nullptr);

      // Nor does a layer whose preview is given another layer.
      auto pother = d.add(e_layer_type_screen, "other");

      auto ppreview = player->m_ppreview;

      ppreview->set_layer(pother);

      EXPECT_EQ(player->m_ppreview, nullptr);

      ppreview->set_layer(player);

   }

   EXPECT_EQ(player->m_ppreview, nullptr);

}


TEST(ScrollList, LookupsAndHover)
{

   scroll_list_design d;

   auto p1 = d.add(e_layer_type_screen, "A");

   auto p2 = d.add(e_layer_type_screen, "B");

   d.refresh();

   EXPECT_FALSE(d.m_plist->get_item(-1));

   EXPECT_FALSE(d.m_plist->get_item(2));

   auto pforeign = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(nullptr));

   EXPECT_EQ(d.m_plist->index_of_widget(pforeign), -1);

   EXPECT_EQ(d.m_plist->index_of_widget(nullptr), -1);

   auto pitem = d.m_plist->get_item(1);

   for (auto pwidget : { (::nanoui::Widget *) pitem->m_prow, (::nanoui::Widget *) pitem->m_pinfo, (::nanoui::Widget *) pitem->m_ppreview })
   {

      EXPECT_EQ(d.m_plist->index_of_widget(pwidget), 1);

   }

   auto prowA = d.m_plist->get_item(0)->m_prow;

   auto prowB = pitem->m_prow;

   prowA->mouse_enter_event({ 1, 1 }, true, 0);

   EXPECT_EQ(d.m_plist->hover_item(), (::nanoui::Widget *) prowA);

   EXPECT_TRUE(d.m_plist->is_hover_item(prowA));

   d.refresh();

   EXPECT_EQ(d.m_plist->hover_item(), (::nanoui::Widget *) prowA) << "a refresh keeps the hover of a row whose layer stays";

   prowA->mouse_enter_event({ 1, 1 }, false, 0);

   prowB->mouse_enter_event({ 1, 1 }, true, 0);

   EXPECT_EQ(d.m_plist->hover_item(), (::nanoui::Widget *) prowB);

   EXPECT_FALSE(d.m_plist->is_hover_item(prowA));

   d.m_plist->mouse_enter_event({ 0, 0 }, false, 0);

   EXPECT_EQ(d.m_plist->hover_item(), nullptr);

   EXPECT_FALSE(d.m_plist->m_bHover);

}


#ifdef _WIN32


#include "preview_drawing.h"


TEST(LayerPreview, CellsTakeTheColoursAndTintsInTurnDiagonallyUnderTheTitleBand)
{

   led_design_test::preview_drawing drawing;

   auto & f = drawing.m_fixture;

   auto pcontext = drawing.m_pcontext;

   ::pointer < ::boxes_layer > pscreen = f.design()->create_layer(e_layer_type_screen);

   pscreen->m_iColumns = 3;

   pscreen->m_iRows = 2;

   pscreen->m_bDrawGrid = 0;

   const ::color::color R{ 255, 0, 0, 255 }, G{ 0, 255, 0, 255 }, B{ 0, 0, 255, 255 }, W{ 255, 255, 255, 255 };

   pscreen->m_coloraBox.clear();

   pscreen->m_coloraBox.add(R);

   pscreen->m_coloraBox.add(G);

   pscreen->m_coloraBoxTint.clear();

   pscreen->m_coloraBoxTint.add(B);

   pscreen->m_coloraBoxTint.add(W);

   auto pparent = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(nullptr));

   auto ppreview = ::pointer < LayerPreviewImage >::adopt(new LayerPreviewImage(pparent, f.m_pglobal)).get();

   ppreview->set_size({ 140, 85 });

   ppreview->set_layer(pscreen);

   ppreview->render_preview(pcontext);

   auto pimage = ppreview->m_pimagePreview;

   ASSERT_TRUE(pimage);

   EXPECT_EQ(pimage->m_size, (::size_type < int >{ 140, 85 }));

   EXPECT_GT(ppreview->m_imagehandle.m_iHandle, 0) << "uploaded into the context";

   pimage->map();

   auto pixel = [&](int x, int y) { return *pimage->pixel_address(x, y); };

   // The combined list R, B, G, W over cells of 47 x 43; (r + c) mod 4.
   struct case_t { int x; int y; unsigned int u; };

   const case_t cases[] = { { 10, 30, 0xFFFF0000u }, { 60, 30, 0xFF0000FFu }, { 10, 60, 0xFF0000FFu }, { 60, 60, 0xFF00FF00u },
      { 46, 30, 0xFFFF0000u }, { 47, 30, 0xFF0000FFu }, { 100, 30, 0xFF00FF00u }, { 10, 42, 0xFFFF0000u }, { 10, 43, 0xFF0000FFu }, { 100, 60, 0xFFFFFFFFu } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(pixel(c.x, c.y), c.u) << c.x << ", " << c.y;

   }

   // Black at alpha 127 over red halves the red; below the band the cell is itself.
   const unsigned int uBand = pixel(10, 5);

   EXPECT_EQ(uBand & 0xFF00FFFFu, 0xFF000000u) << std::hex << uBand;

   EXPECT_NEAR((int) ((uBand >> 16) & 0xFF), 128, 3) << std::hex << uBand;

   EXPECT_EQ(pixel(10, 19) & 0xFFFFFFu, uBand & 0xFFFFFFu) << "band to y 19";

   EXPECT_EQ(pixel(10, 20), 0xFFFF0000u);

   // Five cells in a row, 28 wide: the fifth starts the list of four again.
   pscreen->m_iColumns = 5;

   pscreen->m_iRows = 1;

   ppreview->render_preview(pcontext);

   pimage = ppreview->m_pimagePreview;

   pimage->map();

   EXPECT_EQ(pixel(90, 30), 0xFFFFFFFFu);

   EXPECT_EQ(pixel(120, 30), 0xFFFF0000u);

   // A context's first image has handle 1: the widget lays its picture with that one too.
   ppreview->m_bRenderAgain = false;

   ppreview->m_imagehandle.m_iHandle = 1;

   {

      ::nanoui_test::recording_context context;

      ppreview->draw(&context);

      EXPECT_NE(std::find_if(context.m_calla.begin(), context.m_calla.end(), [](const std::string & str) { return str.starts_with("fill_paint"); }), context.m_calla.end());

   }

   // A layer with neither cells nor a picture: only the band.
   pscreen->m_iColumns = 0;

   ppreview->render_preview(pcontext);

   EXPECT_EQ(pixel(10, 30), 0u);

   EXPECT_EQ(pixel(10, 5) >> 24, 127u) << std::hex << pixel(10, 5);

   // Cells of no colour, as a file may give them: only the band too.
   pscreen->m_iColumns = 5;

   pscreen->m_coloraBox.clear();

   pscreen->m_coloraBoxTint.clear();

   ppreview->render_preview(pcontext);

   pimage = ppreview->m_pimagePreview;

   pimage->map();

   EXPECT_EQ(pixel(10, 30), 0u);

   pparent->dispose();

}


#endif

