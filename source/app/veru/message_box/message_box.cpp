#include "veru/message_box/message_box.h"

#include "veru/atom/atom.h"
#include "veru/exception/exception.h"
#include "veru/message_box/reificator.h"
#include "veru/message_box/reified.h"


namespace
{


   constexpr const char * CALL_STACK_HEADER = "\n\nCallstack:\n";

} // namespace


void append_with_separator(::string & strTarget, const ::scoped_string & scopedstrSeparator, const ::scoped_string & scopedstrAddition)
{

   if (scopedstrAddition.is_empty())
   {

      return;

   }

   if (strTarget.is_empty())
   {

      strTarget = scopedstrAddition;

      return;

   }

   strTarget += scopedstrSeparator;

   strTarget += scopedstrAddition;

}


int message_box_flags_of_kind(int iMessageBoxKind)
{

   switch (iMessageBoxKind)
   {
   case ::e_message_box_kind_error:
      return ::e_message_box_icon_error;
   case ::e_message_box_kind_warning:
      return ::e_message_box_icon_warning;
   case ::e_message_box_kind_no_icon:
      return ::e_message_box_ok;
   default:
      return ::e_message_box_icon_information;
   }

}


message_box::message_box(const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrTitle, int iBoxFlags, const ::scoped_string & scopedstrDetails, ::subparticle * pcallback) :
   m_strMessage(scopedstrMessage),
   m_strTitle(scopedstrTitle),
   m_iBoxFlags(iBoxFlags),
   m_strDetails(scopedstrDetails),
   m_pcallback(pcallback)
{

}


message_box::message_box(const ::exception & exception, const ::scoped_string & scopedstrExtra, const ::scoped_string & scopedstrTitle, int iBoxFlags, const ::scoped_string & scopedstrDetails, ::subparticle * pcallback) :
   m_strMessage(exception.m_strMessage),
   m_strTitle(scopedstrTitle),
   m_iBoxFlags(iBoxFlags),
   m_strDetails(scopedstrDetails),
   m_pcallback(pcallback)
{

   ::append_with_separator(m_strMessage, "\n", scopedstrExtra);

   ::append_with_separator(m_strDetails, "\n", exception.m_strDetails);

   ::append_with_separator(m_strDetails, CALL_STACK_HEADER, exception.call_stack());

}


message_box::message_box(const ::exception & exception, const ::scoped_string & scopedstrExtra) :
   m_strMessage(exception.m_strMessage),
   m_strTitle(exception.m_strTitle),
   m_iBoxFlags(::message_box_flags_of_kind(exception.m_iMessageBoxKind))
{

   ::append_with_separator(m_strDetails, "\n", exception.m_strTitle);

   ::append_with_separator(m_strDetails, "\n", exception.m_strMessage);

   ::append_with_separator(m_strDetails, "\n", scopedstrExtra);

   ::append_with_separator(m_strDetails, "\n", exception.m_strDetails);

   // Written only after something: a call stack alone has no header.
   ::append_with_separator(m_strDetails, CALL_STACK_HEADER, exception.call_stack());

}


message_box::~message_box()
{

   // A request its box let go of once answered ends here, and takes the box with it.
   release_realization();

}


void message_box::on_initialize(long long iA, long long iB, long long iC)
{

   realize();

}


::payload & message_box::default_result(::payload & payloadResult)
{

   payloadResult = m_payloadResult;

   return payloadResult;

}


bool message_box::is_flag_49_set()
{

   if (has_flag(::e_flag_49))
   {

      return true;

   }

   if (!m_prealization)
   {

      return false;

   }

   return m_prealization->is_flag_49_set();

}


bool message_box::run()
{

   if (!m_prealization)
   {

      return false;

   }

   m_prealization->protected_run();

   return true;

}


bool message_box::is_flag_0_set()
{

   return false;

}


long long message_box::finalize()
{

   auto iResult = ::realizable < ::message_box >::finalize();

   release_realization();

   return iResult;

}


void message_box::release_realization()
{

   if (!m_prealization)
   {

      return;

   }

   // Breaks the cycle box -> realization -> box. The realization's reference may be the box's
   // last one: nothing of the box is touched after it goes.
   ::pointer < ::reified < ::message_box > > prealization(static_cast < ::pointer < ::reified < ::message_box > > && >(m_prealization));

   prealization->unbind(this);

   // Finalized, the realization lets go of its own parts (a shown box's buttons hold the box).
   prealization->finalize();

}


void message_box::on_hook_j()
{

   m_payloadResult = ::atom(10, 32000);

   notify_completion(0, 0);

}


::pointer < ::message_box > message_box_for_exception(const ::exception & exception, const ::scoped_string & scopedstrExtra)
{

   return ::pointer < ::message_box >::adopt(new ::message_box(exception, scopedstrExtra));

}


::pointer < ::message_box > create_message_box(::particle * pparticleOwner, const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrTitle, int iBoxFlags, const ::scoped_string & scopedstrDetails, ::subparticle * pcallback)
{

   return ::pointer < ::message_box >::initialize_new(pparticleOwner, new ::message_box(scopedstrMessage, scopedstrTitle, iBoxFlags, scopedstrDetails, pcallback));

}


::pointer < ::message_box > create_message_box_with_details(::particle * pparticleOwner, const ::exception & exception, const ::scoped_string & scopedstrExtra, const ::scoped_string & scopedstrTitle, int iBoxFlags, const ::scoped_string & scopedstrDetails, ::subparticle * pcallback)
{

   // The extra text may refer to memory the exception owns: copied before the box is made.
   ::string strExtra(scopedstrExtra);

   return ::pointer < ::message_box >::initialize_new(pparticleOwner, new ::message_box(exception, strExtra, scopedstrTitle, iBoxFlags, scopedstrDetails, pcallback));

}
