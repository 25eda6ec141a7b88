#include "veru/exception/exit_exception.h"

#include "veru/object/function.h"


namespace
{


   // The procedure that has the exit target finalize itself.
   class finalize_procedure :
      virtual public ::subparticle
   {
   public:


      ::pointer < ::particle > m_pparticle;


      explicit finalize_procedure(::particle * pparticle) : m_pparticle(pparticle) {}


      bool run() override
      {

         m_pparticle->finalize();

         return false;

      }


   };


} // namespace


exit_exception::exit_exception(::e_status estatus, ::particle * pparticleTarget, const ::scoped_string & strMessage) :
   ::exception(::e_status(0LL), strMessage),
   m_pparticleTarget(pparticleTarget)
{

   m_estatus = estatus;

}


exit_exception::exit_exception(const exit_exception & exitexception) = default;


exit_exception::~exit_exception() = default;


::pointer < ::subparticle > exit_exception::clone()
{

   auto pexitexception = new ::exit_exception(*this);

   pexitexception->m_countReference = 1;

   return ::pointer < ::subparticle >::adopt(pexitexception);

}


void exit_exception::throw_copy() const
{

   throw *this;

}


::e_status exit_exception::finish(::property_object * ppropertyobject)
{

   if (m_pparticleTarget.is_null())
   {

      return ::success;

   }

   try
   {

      ::function < void() > procedure(::pointer < ::subparticle >::adopt(new finalize_procedure(m_pparticleTarget)));

      m_pparticleTarget->call_by_kind(e_call_kind_post, procedure);

   }
   catch (...)
   {

   }

   return ::success;

}
