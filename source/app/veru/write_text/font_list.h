#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/color/color.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/signal/manager.h"
#include "veru/status/e_status.h"
#include "veru/string/string.h"
#include "veru/user/interaction/item.h"

#include <mutex>


namespace draw2d { class graphics; }
namespace user { class interaction; }
template < typename TYPE > class pointer_array;


namespace write_text
{


   class font;
   class font_enumeration;
   class font_enumeration_item;
   class font_list_data;
   class font_list_item;


   // Topic ids the font list raises and handles (integer atoms of kind 1).
   constexpr long long id_font_list_appearance = 0x10008C;
   constexpr long long id_font_list_enumeration = 0x10008E;
   constexpr long long id_font_list_update_extents = 0x10008F;
   constexpr long long id_font_list_layout = 0x100090;
   constexpr long long id_font_list_relayout_owner = 0x100091;
   constexpr long long id_font_list_redraw_owner = 0x100092;
   constexpr long long id_font_list_background = 0x100097;


   // The model, layout and painter of a font picker: every installed family as a sample in
   // its own face, in a justified grid (mode 0) or a single column (mode 1).
   class font_list :
      virtual public ::manager
   {
   public:


      static constexpr int e_mode_wide = 0;
      static constexpr int e_mode_single_column = 1;
      static constexpr int s_iColorCount = 12;


      ::rectangle_type < int > m_rectangleClient{};
      int m_iMode = e_mode_single_column;
      bool m_bBusy = false;
      ::string m_strSelectedName;
      ::string m_strEnumerationKey;
      ::pointer < ::write_text::font_enumeration > m_penumeration;
      ::pointer < ::write_text::font_enumeration > m_penumerationListened;
      ::pointer < ::pointer_array < ::write_text::font_enumeration_item > > m_pfamilya;
      ::pointer < ::write_text::font_list_data > m_pdata;
      // Background light, background dark, text light, text dark; each for states 0, 1, 2.
      unsigned int m_uaColor[s_iColorCount];
      ::pointer < ::user::interaction > m_puserinteractionOwner;
      ::pointer < ::user::interaction > m_puserinteractionMeasuring;
      ::size_type < int > m_sizeTotal{};
      ::string m_strSampleText;
      ::rectangle_type < int > m_rectangleMargin{ 5, 5, 5, 5 };
      bool m_bDark = false;
      // The list's lock: re-entrant, as the wide drawing measures boxes while holding it.
      std::recursive_mutex m_mutexFontList;


      font_list();
      ~font_list() override;


      virtual void update_box_extent(::write_text::font_list_data * pdata, ::write_text::font_list_item * pitem, ::pointer < ::draw2d::graphics > & pgraphics, long long iBox);
      virtual void update_extents();
      virtual void layout();
      virtual ::size_type < int > layout_wide();
      virtual ::size_type < int > layout_single_column();
      virtual bool is_enumerating();
      virtual void draw(::pointer < ::draw2d::graphics > & pgraphics, ::user::interaction * pinteraction);
      virtual void draw_wide(::pointer < ::draw2d::graphics > & pgraphics);
      virtual void draw_single_column(::pointer < ::draw2d::graphics > & pgraphics, ::user::interaction * pinteraction);
      virtual long long find_family(const ::string & strName);
      virtual bool select_family(const ::string & strName);
      virtual ::pointer < ::item > hit_test(const ::point_type < int > & point);
      virtual ::pointer < ::item > hit_test_wide(const ::point_type < int > & point);
      virtual ::pointer < ::item > hit_test_single_column(const ::point_type < int > & point);
      virtual ::e_status item_rectangle(::rectangle_type < int > & rectangle, ::item * pitem);
      virtual bool index_rectangle(::rectangle_type < int > & rectangle, long long iIndex);
      virtual ::rectangle_type < int > index_rectangle_wide(long long iIndex);
      virtual ::rectangle_type < int > index_rectangle_single_column(long long iIndex);
      virtual void set_client_rectangle(const ::rectangle_type < int > & rectangle);
      virtual void set_list_mode(int iMode);
      virtual int get_list_mode();
      virtual void set_enumeration_key(const ::string & strKey);
      virtual void refresh();
      // update_extents on a new task.
      virtual void defer_update_extents();

      void initialize(::particle * pparticle) override;
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;

      // Base size and state sizes of a mode and a client height.
      static int base_size(int iMode, int iClientHeight);
      static ::comparable_array < int > state_sizes(int iMode, int iBaseSize);
      // The name shown in a pending file's "Loading " line: its title up to the first '.'.
      static ::string loading_title(const ::string & strPath);

      ::color::color background_color(int iState) const;
      ::color::color text_color(int iState) const;
      // A colour of the table (0xAABBGGRR).
      static ::color::color table_color(unsigned int u);
      ::write_text::font_list_item * item_at(::collection::index i);


   protected:


      // Starts the first measuring pass over the data; its completion starts the second.
      void start_passes(const ::pointer < ::write_text::font_list_data > & pdata);
      void first_pass(const ::pointer < ::write_text::font_list_data > & pdata, long long iStart, long long iEnd, long long iStep);
      void second_pass(const ::pointer < ::write_text::font_list_data > & pdata, long long iStart, long long iEnd, long long iStep);
      void merge_data(::write_text::font_list_data * pdata);
      ::pointer < ::draw2d::graphics > create_measuring_graphics(::user::interaction * puserinteractionHost);
      ::string box_zero_text(::write_text::font_list_item * pitem, ::write_text::font * pfont, ::draw2d::graphics * pgraphics, ::size_type < double > & size);
      void place_enlarged_boxes(int iClientWidth, int & iTallest);
      void draw_loading_lines(::draw2d::graphics * pgraphics);
      void defer_render(::write_text::font_list_item * pitem, int iBox);
      void draw_box(::draw2d::graphics * pgraphics, ::write_text::font_list_item * pitem, int iBox);
      void draw_enlarged(::pointer < ::draw2d::graphics > & pgraphics, ::item * pitem, int iBox);
      void ask_owner_to_redraw(bool bLayout);
      void signal_self(long long iId);


   };


} // namespace write_text
