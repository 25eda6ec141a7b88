#pragma once


#include "veru/nanoui/text_box.h"


namespace user { class interaction; }


namespace nanoui
{


   // A text box that holds a whole number between a minimum and a maximum; typed text is
   // evaluated as arithmetic, and a held spin arrow repeats, faster and faster.
   template < typename NUMBER >
   class IntBox :
      public ::nanoui::TextBox
   {
   public:


      NUMBER m_iValueAtPress = 0;
      NUMBER m_iStep = 1;
      NUMBER m_iMinimum;
      NUMBER m_iMaximum;
      // 0 none, 1 up, 2 down: the spin area of the last press.
      int m_iSpinPressArea = 0;
      int m_iRepeatCount = 0;
      // The element the repeat procedures are scheduled on.
      ::pointer < ::user::interaction > m_pinteractionRepeat;


      explicit IntBox(::nanoui::Widget * pwidgetParent);
      ~IntBox() override;


      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      bool mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers) override;
      bool scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta) override;
      void detach() override;


      void set_value(NUMBER i);
      NUMBER value();
      // The callable hears the number after clamping; text that is no number is refused.
      void set_callback(const ::function < void(NUMBER) > & callback);

      // The key of a repeat stage (1 to 3) in a direction (1 up, 2 down).
      ::string repeat_key(int iStage, int iDirection);
      void cancel_repeats();


   protected:


      void step(int iDirection);
      // A number some steps away, held within the type.
      NUMBER stepped(NUMBER iValue, long long iSteps) const;
      void call_commit();
      bool step_stays_in_bounds(int iDirection);
      void schedule_stage(int iStage, int iDirection);
      void run_stage(int iStage, int iDirection);


   };


   // A text box that holds a floating-point number between a minimum and a maximum.
   template < typename NUMBER >
   class FloatBox :
      public ::nanoui::TextBox
   {
   public:


      ::string m_strNumberFormat;
      NUMBER m_fValueAtPress = 0;
      NUMBER m_fStep = 0.1f;
      NUMBER m_fMinimum;
      NUMBER m_fMaximum;


      FloatBox(::nanoui::Widget * pwidgetParent, NUMBER fValue = 0);
      ~FloatBox() override;


      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      bool mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers) override;
      bool scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta) override;


      void set_value(NUMBER f);
      NUMBER value();
      // The number within the bounds; not a number gives the one the box shows.
      NUMBER bounded(NUMBER f);
      // The callable hears the typed number held within the bounds, to the digit; a number
      // followed by more digits is refused.
      void set_callback(const ::function < void(NUMBER) > & callback);


   protected:


      void call_commit();


   };


   // The number a numeric box reads from typed text; false when the text is none.
   bool evaluate_whole_number(const ::scoped_string & scopedstr, long long & iNumber);
   // The end of the number read goes to the end pointer when one is given.
   bool read_leading_number(const ::scoped_string & scopedstr, double & dNumber, const char ** ppszEnd = nullptr);


   extern template class IntBox < int >;
   extern template class FloatBox < float >;


} // namespace nanoui
