#include "veru/object/object.h"
#include "veru/object/procedure_table.h"
#include "veru/object/critical_section_lock.h"
#include "veru/collection/pointer_array.h"
#include "veru/exception/exception.h"
#include "veru/exception/no_memory.h"
#include "veru/function/procedure_call.h"
#include "veru/heap/critical_section.h"
#include "veru/message_box/message_box.h"
#include "veru/platform/application.h"
#include "veru/platform/platform.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/veru/veru.h"
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>


namespace
{


   // Holds an object's lock for one scope; a null object is not locked.
   class object_guard
   {
   public:

      ::object * m_pobject;

      explicit object_guard(::object * pobject) :
         m_pobject(::is_null(pobject) ? nullptr : pobject)
      {
         if (m_pobject)
         {
            m_pobject->lock_object();
         }
      }

      ~object_guard()
      {
         if (m_pobject)
         {
            m_pobject->unlock_object();
         }
      }

      object_guard(const object_guard &) = delete;
      object_guard & operator = (const object_guard &) = delete;

   };


   // Two objects' locks are always taken lower address first: two threads that lock the same
   // pair from either end cannot each hold one and wait for the other.
   bool locks_before(::object * pobjectA, ::object * pobjectB)
   {

      return std::less < ::object * >()(pobjectA, pobjectB);

   }


   class ordered_pair_guard
   {
   public:

      object_guard m_guardFirst;
      object_guard m_guardSecond;

      ordered_pair_guard(::object * pobjectA, ::object * pobjectB) :
         m_guardFirst(locks_before(pobjectA, pobjectB) ? pobjectA : pobjectB),
         m_guardSecond(locks_before(pobjectA, pobjectB) ? pobjectB : pobjectA)
      {
      }

      ordered_pair_guard(const ordered_pair_guard &) = delete;
      ordered_pair_guard & operator = (const ordered_pair_guard &) = delete;

   };


   // The child's parent, read under the child's lock (which its writers hold).
   ::pointer < ::object > parent_of(::object * pobjectChild)
   {

      object_guard guardChild(pobjectChild);

      return pobjectChild->m_pobjectParent;

   }


   // The locks of moving a child: both parents in their order, then the child. The old parent is
   // read again under them: another thread may have moved the child before they were taken.
   class child_move_guard
   {
   public:

      ::pointer < ::object > m_pobjectOldParent;
      std::optional < ordered_pair_guard > m_guardParents;
      std::optional < object_guard > m_guardChild;

      child_move_guard(::object * pobjectNewParent, ::object * pobjectChild)
      {

         while (true)
         {

            m_pobjectOldParent = parent_of(pobjectChild);

            m_guardParents.emplace(pobjectNewParent, m_pobjectOldParent.m_p);

            m_guardChild.emplace(pobjectChild);

            if (pobjectChild->m_pobjectParent.m_p == m_pobjectOldParent.m_p)
            {

               return;

            }

            m_guardChild.reset();

            m_guardParents.reset();

         }

      }

      child_move_guard(const child_move_guard &) = delete;
      child_move_guard & operator = (const child_move_guard &) = delete;

   };


   // Keeps a flag set while the scope lasts, on every exit.
   class flag_guard
   {
   public:

      ::quantum * m_pquantum;
      unsigned long long m_eflag;

      flag_guard(::quantum * pquantum, unsigned long long eflag) :
         m_pquantum(pquantum),
         m_eflag(eflag)
      {
         m_pquantum->set_flag(m_eflag);
      }

      ~flag_guard()
      {
         m_pquantum->clear_flag(m_eflag);
      }

      flag_guard(const flag_guard &) = delete;
      flag_guard & operator = (const flag_guard &) = delete;

   };


   constexpr long long NOTIFY_GOING_AWAY = 18;


   [[noreturn]] void throw_bad_argument()
   {

      throw ::exception(::error_bad_argument);

   }


   ::collection::count erase_entries(::pointer_array < ::particle > * pparticlea, ::particle * pparticle)
   {

      if (::is_null(pparticlea))
      {

         return 0;

      }

      ::collection::count cErased = 0;

      for (auto i = pparticlea->get_count() - 1; i >= 0; i--)
      {

         if ((*pparticlea)[i].m_p == pparticle)
         {

            pparticlea->erase(i, 1);

            cErased++;

         }

      }

      return cErased;

   }


   // Between tasks the giver's pending procedures go with its children: they run on the receiver.
   void move_pending_procedures(::object * pobjectGiver, ::object * pobjectReceiver)
   {

      auto ptaskGiver = dynamic_cast < ::task * >(pobjectGiver);

      auto ptaskReceiver = dynamic_cast < ::task * >(pobjectReceiver);

      if (!ptaskGiver || !ptaskReceiver)
      {

         return;

      }

      ::procedure_list procedurea;

      {

         ::critical_section_lock lock(&ptaskGiver->m_pcriticalsectionHandler);

         ::procedure procedure;

         while (ptaskGiver->m_procedurea.pop_head(procedure))
         {

            procedurea.add_tail(procedure);

         }

         ptaskGiver->reset_happening_when_idle();

      }

      ::procedure procedure;

      while (procedurea.pop_head(procedure))
      {

         ptaskReceiver->post_procedure(procedure);

      }

   }


} // namespace


object::object()
{

   ::new_critical_section(&m_pcriticalsection);

}


object::~object()
{

   try
   {

      delete m_pproceduretable;

   }
   catch (...)
   {

   }

   m_pproceduretable = nullptr;

   auto particleaLinked = m_particleaLinked;

   for (auto pparticle : particleaLinked)
   {

      if (::is_set(pparticle))
      {

         pparticle->on_notify(this, NOTIFY_GOING_AWAY);

      }

   }

   ::delete_critical_section(m_pcriticalsection);

}


void object::lock_object()
{

   ::enter_critical_section(m_pcriticalsection);

}


void object::unlock_object()
{

   ::leave_critical_section(m_pcriticalsection);

}


::collection::count object::child_count()
{

   object_guard guard(this);

   return m_pparticleaChildren ? m_pparticleaChildren->get_count() : 0;

}


long long object::increment_reference_count()
{

   return ::subparticle::increment_reference_count();

}


long long object::decrement_reference_count()
{

   return __atomic_sub_fetch(&m_countReference, 1, __ATOMIC_ACQ_REL);

}


long long object::release()
{

   return ::subparticle::release();

}


void object::add_child(::object * pobjectChild)
{

   if (::is_null(pobjectChild) || pobjectChild == this)
   {

      throw_bad_argument();

   }

   {

      // Before the child's lock: an ancestor's lock is never taken under its descendant's.
      object_guard guard(this);

      if (is_ancestor(pobjectChild))
      {

         throw_bad_argument();

      }

   }

   child_move_guard guard(this, pobjectChild);

   auto pobjectOldParent = guard.m_pobjectOldParent.m_p;

   if (pobjectOldParent == this && has_child(pobjectChild))
   {

      return;

   }

   if (!m_pparticleaChildren)
   {

      auto pparticlea = new ::pointer_array < ::particle >();

      if (::is_null(pparticlea))
      {

         throw ::no_memory();

      }

      m_pparticleaChildren = ::pointer < ::pointer_array < ::particle > >::initialize_new(this, pparticlea);

   }

   if (::strstr(type_name(), "user::thread"))
   {

      trace_information_format("task added to user::thread\n");

   }

   if (!has_child(pobjectChild))
   {

      m_pparticleaChildren->add(pobjectChild);

   }

   pobjectChild->m_pobjectParent = this;

   if (pobjectOldParent && pobjectOldParent != this)
   {

      ::erase_entries(pobjectOldParent->m_pparticleaChildren.m_p, pobjectChild);

   }

}


void object::erase_child(::object * pobjectChild, ::object * pobjectNewParent)
{

   if (::is_null(pobjectChild))
   {

      throw_bad_argument();

   }

   object_guard guard(this);

   object_guard guardChild(pobjectChild);

   if (!m_pparticleaChildren || m_pparticleaChildren->get_count() <= 0)
   {

      return;

   }

   if (pobjectChild->m_pobjectParent.m_p != this)
   {

      throw_bad_argument();

   }

   // The child may live only through this list: keep it until the parent is set.
   ::pointer < ::object > pobjectKeep(pobjectChild);

   pobjectChild->m_pobjectParent = pobjectNewParent;

   if (::erase_entries(m_pparticleaChildren.m_p, pobjectChild) == 0)
   {

      trace_information_format("not a child");

   }

   kick_idle();

}


// Appends the giver's object children to this object's own; children of the
// giver that are not objects stay with the giver.
void object::transfer_children(::object * pobjectGiver)
{

   if (::is_null(pobjectGiver) || pobjectGiver == this || is_ancestor(pobjectGiver))
   {

      throw_bad_argument();

   }

   ::move_pending_procedures(pobjectGiver, this);

   ::comparable_array < ::object * > objecta;

   {

      ordered_pair_guard guardParents(pobjectGiver, this);

      auto pparticleaGiver = pobjectGiver->m_pparticleaChildren.m_p;

      if (::is_null(pparticleaGiver) || pparticleaGiver->get_count() <= 0)
      {

         return;

      }

      if (!m_pparticleaChildren)
      {

         m_pparticleaChildren = ::pointer < ::pointer_array < ::particle > >::initialize_new(this, new ::pointer_array < ::particle >());

      }

      for (auto & pparticle : *pparticleaGiver)
      {

         auto pobject = dynamic_cast < ::object * >(pparticle.m_p);

         if (pobject && !objecta.contains(pobject))
         {

            objecta.add(pobject);

         }

      }

      for (auto pobject : objecta)
      {

         if (!has_child(pobject))
         {

            m_pparticleaChildren->add(pobject);

         }

         ::erase_entries(pparticleaGiver, pobject);

      }

   }

   for (auto pobject : objecta)
   {

      try
      {

         object_guard guardChild(pobject);

         pobject->m_pobjectParent = this;

      }
      catch (...)
      {

      }

   }

}


bool object::is_ancestor(::object * pobjectCandidate)
{

   for (auto pobject = m_pobjectParent.m_p; ::is_set(pobject); pobject = pobject->m_pobjectParent.m_p)
   {

      if (pobject == pobjectCandidate)
      {

         return true;

      }

      if (pobject->m_pobjectParent.m_p == pobject)
      {

         return false;

      }

   }

   return false;

}


bool object::has_message_queue()
{

   return true;

}


bool object::set_finish()
{

   // The children's list is made and changed by add_child on other threads under the lock.
   object_guard guard(this);

   if (!m_pparticleaChildren)
   {

      return true;

   }

   if (has_flag(::e_flag_finishing_children))
   {

      return m_pparticleaChildren->get_count() <= 0;

   }

   {

      flag_guard flagguard(this, ::e_flag_finishing_children);

      // A child may leave the list while it is asked to finish.
      auto particlea = *m_pparticleaChildren;

      for (auto & pparticle : particlea)
      {

         try
         {

            if (pparticle)
            {

               pparticle->set_flag_0x1000();

            }

         }
         catch (...)
         {

         }

      }

      for (auto i = m_pparticleaChildren->get_count() - 1; i >= 0; i--)
      {

         if (!(*m_pparticleaChildren)[i])
         {

            m_pparticleaChildren->erase(i, 1);

         }

      }

   }

   return m_pparticleaChildren->get_count() <= 0;

}


void object::on_finish_hook()
{

}


bool object::wait_children_finished()
{

   while (!set_finish())
   {

      auto ptask = ::current_task();

      if (ptask)
      {

         ptask->wait_and_iterate(::veru::time(0, 100'000'000));

      }

   }

   return true;

}


void object::object_hook()
{

}


void object::on_exit_status(::exception * pexception, long long, long long)
{

   if (::is_null(pexception) || pexception->m_estatus.as_i64() != -2147483587LL)
   {

      return;

   }

   if (::is_null(::process_platform))
   {

      return;

   }

   ::process_platform->set_flag_0x1000();

}


void object::rethrow_if_pending(::exception * pexception)
{

   if (::is_null(pexception))
   {

      return;

   }

   if (pexception->m_bPending && !pexception->m_bHandled)
   {

      pexception->throw_copy();

   }

}


::string object::task_name()
{

   return {};

}


void object::ensure_id()
{

   auto etype = m_id.m_etype;

   if (etype == ::e_atom_null || etype == ::e_atom_empty || (m_id.is_text() && m_id.as_string().is_empty()))
   {

      m_id = default_id();

   }

}


::atom object::default_id()
{

   const char * pszName = type_name();

   if (::strlen(pszName) >= 6)
   {

      const char * pszPrefix = "class ";

      bool bPrefix = true;

      for (int i = 0; i < 6; i++)
      {

         if (::tolower((unsigned char) pszName[i]) != pszPrefix[i])
         {

            bPrefix = false;

            break;

         }

      }

      if (bPrefix)
      {

         pszName += 6;

      }

   }

   return ::atom(pszName);

}


void object::add_task(::task * ptask)
{

   if (::is_null(ptask))
   {

      throw ::exception(::error_bad_argument, "add_task: null task");

   }

   if (::strstr(type_name(), "prodevian"))
   {

      trace_information_format("task added to prodevian\n");

   }

   add_child(ptask);

}


bool object::has_child(::particle * pparticle)
{

   if (::is_null(pparticle))
   {

      return false;

   }

   object_guard guard(this);

   if (!m_pparticleaChildren)
   {

      return false;

   }

   for (auto & pparticleChild : *m_pparticleaChildren)
   {

      if (pparticleChild.m_p == pparticle)
      {

         return true;

      }

   }

   return false;

}


void object::handle_exception(::exception & exception)
{

   auto iStatus = exception.m_estatus.as_i64();

   // A copy of its own class: the loop that owns the exiting task catches exit_exception.
   if (iStatus >= -2147483590LL && iStatus <= -2147483587LL)
   {

      exception.throw_copy();

   }

   if (iStatus != (long long) ::error_library_not_found)
   {

      return;

   }

   auto pmessagebox = ::create_message_box(this, exception.m_strMessage, {}, 0, {}, nullptr);

   {

      // The box is its own procedure, sent when the call record ends.
      ::procedure_call procedurecall(pmessagebox);

      procedurecall.m_ekind = ::e_call_kind_send;

   }

}


void object::destroy_if_finishing(::particle * pparticle)
{

   if (::is_null(pparticle))
   {

      throw_bad_argument();

   }

   try
   {

      object_guard guard(this);

      if (has_flag(::e_flag_finishing))
      {

         finalize();

      }

   }
   catch (...)
   {

   }

}


long long object::finalize()
{

   wait_children_finished();

   on_finish_hook();

   auto procedurea = m_procedureaFinalization;

   for (auto & procedure : procedurea)
   {

      if (procedure.is_set())
      {

         procedure();

      }

   }

   ::comparable_array < ::particle * > particleaLinked;

   {

      object_guard guard(this);

      particleaLinked = m_particleaLinked;

   }

   for (auto pparticle : particleaLinked)
   {

      if (::is_set(pparticle))
      {

         pparticle->on_notify(this, NOTIFY_GOING_AWAY);

      }

   }

   ::property_object::finalize();

   return (long long) ::e_flag_finalized;

}


void object::initialize(::particle * pparticleOwner)
{

   ::property_object::initialize(pparticleOwner);

   if (m_pContextOwner || ::is_null(m_pcontext))
   {

      return;

   }

   auto pmatterContext = dynamic_cast < ::matter * >(static_cast < ::particle * >(m_pcontext));

   if (pmatterContext)
   {

      m_pContextOwner = pmatterContext->m_pWord;

   }

}


::property_object * object::property_parent()
{

   if (!m_pobjectParent || m_pobjectParent.m_p == this)
   {

      return nullptr;

   }

   return m_pobjectParent.m_p;

}


void object::on_notify(::particle * pparticle, long long iCode)
{

   if (iCode != NOTIFY_GOING_AWAY)
   {

      return;

   }

   object_guard guard(this);

   m_particleaLinked.erase_all(pparticle);

}


void object::set_flag_0x1000()
{

   ::matter::set_flag_0x1000();

   kick_idle();

}


::string object::type_text()
{

   char szAddress[32];

   ::snprintf(szAddress, sizeof(szAddress), " (0x%llx)", (unsigned long long) (::uintptr_t) this);

   ::string str(type_name());

   str += szAddress;

   return str;

}
