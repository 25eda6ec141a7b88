#pragma once


#include "veru/message/control.h"
#include "veru/property/text_property.h"


namespace user
{


   constexpr long long e_property_id_text = 25;


   // A text and its selection held as a linked property.
   class text :
      virtual public ::user::control
   {
   public:


      ::data::text_property m_textproperty;


      text();
      ~text() override;


      // False refuses the change.
      virtual bool on_before_text_change(::data::text_change & change);
      virtual void on_text_change(::data::text_change & change);
      virtual void get_text(::string & str) const;
      virtual void get_text_at(::string & str, long long i1, long long i2) const;
      virtual ::string get_text() const;
      virtual long long get_text_extra() const;
      // The bytes between the two selection positions, in either order, within the text.
      virtual void get_selected_text(::string & str) const;
      virtual void get_selection(long long & iFirst, long long & iSecond) const;
      // The second position is stored even when the first is refused.
      virtual void set_selection(long long iFirst, long long iSecond, const ::action_context & actioncontext);
      // False when the change was refused.
      virtual bool set_text(const ::scoped_string & scopedstr, const ::action_context & actioncontext);


   private:


      bool should_text_change(::data::property_change & change);
      void text_changed(::data::property_change & change);


   };


} // namespace user
