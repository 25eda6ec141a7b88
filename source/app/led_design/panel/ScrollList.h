#pragma once


#include "led_design/layer/context_image.h"
#include "veru/collection/pair_map.h"
#include "veru/nanoui/widget.h"


class Global;
class app_layer;
template < typename TYPE > class pointer_array;
namespace nanoui { class Label; class Button; class CheckBox; }


namespace Halvern_VestrelPro
{


   class ClickableWidget;
   class LayerPreviewImage;
   class ListRow;
   class WidgetWithBackground;


   // The list body of a right-panel frame: one row for each of the open project's layers or
   // of the preset collection. A row is made once per layer object and reused across
   // refreshes; the derived lists add their controls and callbacks through the hooks.
   class ScrollList :
      public ::nanoui::Widget
   {
   public:


      // Not owning: the widgets belong to the widget tree, the item to the list's map.
      class list_item :
         virtual public ::particle
      {
      public:


         long long m_iIndex = -1;
         ::nanoui::Label * m_plabelWidth = nullptr;
         ::nanoui::Label * m_plabelHeight = nullptr;
         ::nanoui::Label * m_plabelRows = nullptr;
         ::nanoui::Label * m_plabelColumns = nullptr;
         ::nanoui::CheckBox * m_pcheckboxVisible = nullptr;
         ::nanoui::Button * m_pbuttonFirst = nullptr;
         ::nanoui::Button * m_pbuttonSecond = nullptr;
         ::nanoui::Button * m_pbuttonClone = nullptr;
         ClickableWidget * m_pinfo = nullptr;
         WidgetWithBackground * m_prow = nullptr;
         LayerPreviewImage * m_ppreview = nullptr;
         // Keeps the row while a departed layer's row is no child of the list.
         ::pointer < ::nanoui::Widget > m_prowKept;


         list_item();
         ~list_item() override;


      };


      bool m_bLayerList;
      WidgetWithBackground * m_prowHover = nullptr;
      ::Global * m_pglobal;
      // Keyed by the layer object's address only: a key is never followed, as its layer may
      // be gone; the item's preview holds the layer while it is shown.
      ::pair_map < ::app_layer *, ::pointer < list_item > > m_mapItem;
      ::context_image m_imageDown;
      ::context_image m_imageUp;


      ScrollList(::nanoui::Widget * pwidgetParent, ::Global * pglobal, bool bLayerList);
      ~ScrollList() override;


      void dispose() override;


      // The row of a new item, a child of the list; the derived lists make their own kind.
      virtual ::pointer < ListRow > new_row();
      virtual void on_init_contained_item(list_item * pitem, long long iIndex);
      virtual void finish_new(list_item * pitem, long long iIndex);
      virtual void update(list_item * pitem, long long iIndex);

      ::nanoui::Widget * hover_item() override;
      void set_hover_item(::nanoui::Widget * pwidget) override;
      bool mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers) override;
      void draw(::nano2d::context * pcontext) override;

      virtual void update_from_project(::nano2d::context * pcontext);
      ::pointer < list_item > get_item(long long iIndex);
      void arrange_items();
      // Whether the rows stand in the layers' order, each layer with its row.
      bool rows_follow_layers();
      // The layer's row asks to be drawn again; nothing for a layer without one.
      void redraw_row(::app_layer * player);
      long long index_of_widget(::nanoui::Widget * pwidget);
      // Null for the layer list without an open project.
      ::pointer_array < ::app_layer > * source_layers();


   protected:


      ::pointer < list_item > new_item(long long iIndex);
      void write_values(list_item * pitem, ::app_layer * player);
      void hide_departed(const ::pointer_array < ::app_layer > & layera);


   };


} // namespace Halvern_VestrelPro
