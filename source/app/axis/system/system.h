#pragma once


#include "aura/system/system.h"


namespace html { class html; }
namespace networking { class email_department; }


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
      // Made by the first request for it.
      ::pointer < ::particle > m_pparticleAxisService;
      // Made by the first initialisation.
      ::pointer < ::networking::email_department > m_pemaildepartment;


      system();
      ~system() override;


      // The aura layer's, then a new e-mail department initialised with the system.
      void on_initialize(long long iA, long long iB, long long iC) override;
      // The apex layer's initialisation, then the database field registered.
      void initialize_system() override;

      // Null before the first initialisation.
      ::networking::email_department * get_email_department();
      // The axis service, made by the system for the argument on the first request that finds
      // none; null while the system makes none.
      virtual ::particle * get_axis_service(::particle * pparticleArgument);
      // Empty when none is stored.
      ::pointer < ::particle > get_axis_object();
      // A new html department, initialised with the system, replacing the one held.
      virtual void create_html();
      // Made once.
      virtual void defer_create_html();


   };


} // namespace axis
