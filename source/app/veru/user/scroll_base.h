#pragma once


#include "veru/user/interaction.h"


namespace user
{


   // One axis's scrolling record of one layout state, in client pixels.
   struct scroll_state
   {

      double m_dStart = 0.0;
      double m_dEnd = 0.0;
      double m_dPosition = 0.0;
      double m_dSpare = 0.0;
      // The client extent of the design state.
      double m_dPage = 0.0;
      double m_dLine = 0.0;
      double m_dWheel = 0.0;
      double m_dThickness = 0.0;
      bool m_bNeeded = false;
      // A scroll bar may be made for the axis.
      bool m_bEnabled = false;

   };


   // An axis's records for every layout state; shared with the axis's scroll bar.
   class scroll_layout :
      virtual public ::particle
   {
   public:


      ::user::scroll_state m_scrollstatea[::user::e_layout_count];


      scroll_layout();
      ~scroll_layout() override;


      ::user::scroll_state & state(::user::enum_layout elayout) { return m_scrollstatea[elayout]; }

      // The states from the sketch up to the given one.
      void set_position(double dPosition, ::user::enum_layout elayout);
      void set_extent(int iSize, ::user::enum_layout elayout);
      // The record into the given state and every one below it.
      void store(const ::user::scroll_state & scrollstate, ::user::enum_layout elayout);
      // Below the start: the start; else at most the end less the page, which lies below the
      // start when the content is shorter than the page.
      void constrain_position(double & dPosition, ::user::enum_layout elayout) const;
      void copy_state(::user::enum_layout elayoutTarget, ::user::enum_layout elayoutSource);


   };


   class scroll_base_x :
      virtual public ::user::interaction
   {
   public:


      ::pointer < ::user::scroll_layout > m_pscrolllayoutX;


      scroll_base_x();
      ~scroll_base_x() override;


      virtual double get_scroll_offset_x(::user::enum_layout elayout);
      virtual void set_scroll_offset_x(double dx, ::user::enum_layout elayout);
      virtual void constrain_scroll_position_x(double & dx, ::user::enum_layout elayout);


   };


   class scroll_base_y :
      virtual public ::user::interaction
   {
   public:


      ::pointer < ::user::scroll_layout > m_pscrolllayoutY;


      scroll_base_y();
      ~scroll_base_y() override;


      virtual double get_scroll_offset_y(::user::enum_layout elayout);
      virtual void set_scroll_offset_y(double dy, ::user::enum_layout elayout);
      virtual void constrain_scroll_position_y(double & dy, ::user::enum_layout elayout);
      // The line step and the wheel step, alike in every state.
      virtual void set_scroll_steps(double dLine, double dWheel);
      virtual int get_wheel_step();


   };


   // Both axes of an element whose content may exceed its client area. The scroll bars
   // themselves, their messages and drag scrolling are not made here yet.
   class scroll_base :
      virtual public ::user::scroll_base_x,
      virtual public ::user::scroll_base_y
   {
   public:


      scroll_base();
      ~scroll_base() override;


      void get_scroll_offset(::user::enum_layout elayout, double & dx, double & dy) override;
      // Both axes of the state and those below it, then the interaction's bookkeeping.
      void set_scroll_offset(double dx, double dy, ::user::enum_layout elayout) override;
      virtual void constrain_scroll_offset(double & dx, double & dy, ::user::enum_layout elayout);
      virtual ::size_type < double > get_total_size(::user::enum_layout elayout);
      virtual void set_total_size(const ::size_i32 & size, ::user::enum_layout elayout);
      // Truncated toward zero to whole pixels.
      virtual void set_total_size(const ::size_type < double > & size, ::user::enum_layout elayout);
      // Whether each axis is needed, its page and its bar thickness, into the state and those
      // below it.
      virtual void update_scroll_layout(::user::enum_layout elayout);
      virtual bool has_horizontal_scroll_bar(::user::enum_layout elayout);
      virtual bool has_vertical_scroll_bar(::user::enum_layout elayout);
      // The layout pass carries both axes' records down the states with the element's own.
      void sketch_to_lading() override;
      void lading_to_layout(bool & bPositionChanged, bool & bVisualChanged) override;
      void layout_to_design() override;


   };


} // namespace user
