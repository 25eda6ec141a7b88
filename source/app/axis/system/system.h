#pragma once


#include "aura/system/system.h"


namespace html { class html; }


namespace axis
{


   // The program's system: the aura system with the axis layer's session and user layer
   // registered at construction, the database field after the system's initialisation, and
   // the html department and axis object it holds.
   class system :
      virtual public ::aura::system
   {
   public:


      // Stored from outside; only read and let go here.
      ::pointer < ::particle > m_pparticleAxisObject;
      ::pointer < ::html::html > m_phtml;


      system();
      ~system() override;


      // The apex layer's initialisation, then the database field registered.
      void initialize_system() override;

      // Empty when none is stored.
      ::pointer < ::particle > get_axis_object();
      // A new html department, initialised with the system, replacing the one held.
      virtual void create_html();
      // Made once.
      virtual void defer_create_html();


   };


} // namespace axis
