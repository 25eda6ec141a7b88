#include "apex/interprocess/target.h"
#include "apex/interprocess/caller.h"

#include "veru/exception/exception.h"


namespace interprocess
{


   bool handler::_handle_uri(const ::scoped_string &, long long)
   {

      return false;

   }


   base::base() = default;


   base::~base() = default;


   target::target() = default;


   target::~target() = default;


   void target::create(const ::scoped_string &)
   {

   }


   void target::add_handler(::interprocess::handler * phandler)
   {

      if (!phandler)
      {

         return;

      }

      for (auto & p : m_handlera)
      {

         if (p.m_p == phandler)
         {

            return;

         }

      }

      m_handlera.add(phandler);

   }


   bool target::query_false_target()
   {

      return false;

   }


   bool target::is_target_ok()
   {

      return false;

   }


   bool target::_handle_uri(const ::scoped_string & scopedstrText, long long iSenderProcessIdentifier)
   {

      for (auto & phandler : m_handlera)
      {

         try
         {

            if (phandler && phandler->_handle_uri(scopedstrText, iSenderProcessIdentifier))
            {

               return true;

            }

         }
         catch (...)
         {

            // One failing receiver must not keep the text from the others, nor fail unseen.
            trace_warning_format("interprocess call of process %lld failed in a receiver", iSenderProcessIdentifier);

         }

      }

      return false;

   }


   long long target::finalize()
   {

      m_handlera.erase_all();

      return ::interprocess::base::finalize();

   }


   void launcher::launch()
   {

   }


   caller::caller() = default;


   caller::~caller() = default;


   void caller::open(const ::scoped_string &, ::interprocess::launcher *)
   {

   }


   void caller::close()
   {

      m_strChannel.clear();

   }


   void caller::call(const ::scoped_string &, const ::veru::time &)
   {

   }


   bool caller::is_caller_ok()
   {

      return false;

   }


} // namespace interprocess
