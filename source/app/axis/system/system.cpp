#include "axis/system/system.h"

#include "apex/geo/geo.h"

#include "axis/networking/email_department.h"
#include "axis/session/session.h"
#include "axis/user/user.h"
#include "veru/database/field.h"
#include "veru/factory/factory.h"
#include "veru/html/html.h"


namespace axis
{


   system::system()
   {

      m_pfactoryProcess->add_factory_item < ::axis::user, ::user::user >();

      m_pfactoryProcess->add_factory_item < ::axis::session, ::platform::session >();

      m_pfactoryProcess->add_factory_item < ::geo::geo, ::geo::geo >();

   }


   system::~system() = default;


   void system::on_initialize(long long iA, long long iB, long long iC)
   {

      ::aura::system::on_initialize(iA, iB, iC);

      m_pemaildepartment = ::pointer < ::networking::email_department >::initialize_new(this, new ::networking::email_department());

   }


   ::networking::email_department * system::get_email_department()
   {

      return m_pemaildepartment;

   }


   void system::initialize_system()
   {

      ::aura::system::initialize_system();

      m_pfactoryProcess->add_factory_item < ::database::field, ::database::field >();

   }


   ::particle * system::get_axis_service(::particle * pparticleArgument)
   {

      if (!m_pparticleAxisService)
      {

         m_pparticleAxisService = create_axis_service(pparticleArgument);

      }

      return m_pparticleAxisService;

   }


   ::pointer < ::particle > system::get_axis_object()
   {

      return m_pparticleAxisObject;

   }


   void system::create_html()
   {

      m_phtml = ::pointer < ::html::html >::initialize_new(this, new ::html::html());

   }


   void system::defer_create_html()
   {

      if (!m_phtml)
      {

         create_html();

      }

   }


} // namespace axis
