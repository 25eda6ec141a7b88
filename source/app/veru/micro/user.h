#pragma once


#include "veru/department/department.h"
#include "veru/message_box/reificator.h"
#include "veru/object/pointer.h"


class message_box;
namespace color { class color; }


namespace micro
{


   class theme;


   // The department of the built-in interface.
   class user :
      virtual public ::veru::department,
      virtual public ::reificator < ::message_box >
   {
   public:


      ::pointer < ::micro::theme > m_ptheme;


      user();
      ~user() override;


      // Made, initialized with this department and updated on the first request.
      virtual ::micro::theme * theme();
      // The theme (made on the first call) reloads its objects and colours.
      virtual ::micro::theme * update_theme();

      // As the windowing's: the system's colour or dark flag, then every window is told.
      virtual void set_background_color(bool bDark, const ::color::color & color);
      // Topic 0x100098 goes to every window of the windowing; others are ignored.
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;

      // A details window for a details request, else a message box, bound to the request.
      ::pointer < ::reified < ::message_box > > reify(::realizable < ::message_box > * prealizable) override;


   };


   // The current system's department of the built-in interface; without a system, the
   // process's own. Made on the first request.
   ::micro::user * system_user();


} // namespace micro
