#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/signal/manager.h"
#include "veru/task/time.h"

#include <atomic>


namespace color { class color; }


namespace draw2d { class graphics; }


namespace user
{


   class control_style_map;
   class plain_edit_style;


   class interaction;


   constexpr unsigned int e_style_flag_background_bypass = 1u << 8;
   constexpr int e_translucency_blend = 2;
   constexpr int e_translucency_total = 3;

   constexpr long long e_topic_appearance_change = 0x10008C;
   constexpr long long e_topic_background_change = 0x100097;
   constexpr long long e_topic_style_change = 0x10006D;
   constexpr long long e_topic_style_change_2 = 0x10008A;

   constexpr int e_style_metric_scroll_bar_thickness = 20;


   // What the framework-drawn controls ask for colours, metrics and ready-made drawings. Every
   // answer here is "none": false, colour 0 or an empty rectangle, which tells the control to
   // draw or compute the thing itself. It follows the system's appearance through a cached
   // token and dark flag.
   class style_base :
      virtual public ::manager
   {
   public:


      // The system's theme stamp as last seen: compared only.
      ::veru::time m_timeAppearance;
      bool m_bDark = false;
      // Raised when the style changes; control styles rebuild when theirs differs.
      std::atomic < long long > m_iStyleRevision = 0;
      ::pointer < ::user::control_style_map > m_pcontrolstylemap;


      style_base();
      ~style_base() override;


      // Subscribes to the appearance topics of the system's manager part, then refreshes.
      void on_initialize(long long iA, long long iB, long long iC) override;
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;

      virtual void on_appearance_change();
      virtual void update_appearance();
      virtual bool is_dark();
      // A check box drawn whole by the style; false: the box draws itself.
      virtual bool draw_check_box(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction);
      virtual bool draw_check_mark(::user::interaction * pinteraction, int echeck, const ::rectangle_i32 & rectangle, ::draw2d::graphics * pgraphics);
      virtual ::rectangle_i32 get_padding(::user::interaction * pinteraction);
      virtual bool draw_frame(::user::interaction * pinteraction, ::draw2d::graphics * pgraphics);
      virtual bool draw_rotated_frame(::user::interaction * pinteraction, ::draw2d::graphics * pgraphics);
      // 0xAABBGGRR; 0 (transparent) when the style has none.
      virtual unsigned int get_color(::user::interaction * pinteraction, long long eelement, int iState);
      // A style colour word, 0xAABBGGRR.
      static ::color::color color_of(unsigned int u);
      virtual bool get_int(::user::interaction * pinteraction, int iMetric, int iState, int & i);
      virtual bool get_double(::user::interaction * pinteraction, int iMetric, int iState, double & d);
      // Left, top, right and bottom margins around the element; none here.
      virtual ::rectangle_i32 get_margin_rectangle(::user::interaction * pinteraction);
      // Bit 8 (e_style_flag_background_bypass): the element draws no background.
      virtual unsigned int get_style_flags(::user::interaction * pinteraction);
      // 0 opaque, 2 blended, 3 and above wholly translucent.
      virtual int get_translucency(::user::interaction * pinteraction);
      virtual void on_style_changed();
      // The drawing objects of an edit control under this style, shared by the controls with
      // the same key and rebuilt when the style's revision changed.
      virtual void get_plain_edit_style(::pointer < ::user::plain_edit_style > & pplaineditstyle, ::draw2d::graphics * pgraphics, ::user::interaction * pinteraction);


   protected:


      // The topic's integer id; 0 for a topic named otherwise.
      static long long topic_id(::topic * ptopic);


   };


} // namespace user
