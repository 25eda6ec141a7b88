#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/department/department.h"
#include "veru/function/function.h"
#include "veru/geometry/size_type.h"


namespace file { class path; }


namespace innate_ui
{


   class icon;
   class window;


   // The department of the native small windows: it keeps the top-level ones alive and hands
   // their work on to the windowing department.
   class innate_ui :
      virtual public ::veru::department
   {
   public:


      ::pointer_array < ::innate_ui::window > m_windowa;


      innate_ui();
      ~innate_ui() override;


      // A department's kind codes and a particle's call kinds are both in reach.
      using ::veru::department::call_by_kind;
      using ::particle::call_by_kind;


      virtual void add_window(::innate_ui::window * pwindow);
      // The icon of the file at the size, made by the registered implementation.
      virtual ::pointer < ::innate_ui::icon > create_icon(const ::file::path & path, const ::size_i32 & size);

      // Handed on to the system's windowing department.
      virtual void _main_send(const ::function < void() > & procedure);
      virtual void _main_post(const ::function < void() > & procedure);

      // A destroyed top-level window leaves the list.
      void erase_window(::innate_ui::window * pwindow);

      void post_to_self(const ::function < void() > & procedure) override;
      void post_to_self_b(const ::function < void() > & procedure) override;


   };


   // The process system's department; throws when there is no system.
   ::innate_ui::innate_ui * system_innate_ui();


} // namespace innate_ui
