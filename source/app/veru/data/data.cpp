#include "veru/data/data.h"

#include "veru/data/listener.h"
#include "veru/object/pointer.h"


namespace data
{


   data::data() = default;


   data::~data()
   {

      // A copy: each detach takes its listener out of m_listenera.
      ::pointer_array < ::data::listener > listenera(m_listenera);

      for (auto & plistener : listenera)
      {

         plistener->listen(this, false);

      }

      m_pdataOwner.release();

      m_atomData.clear();

   }


   long long data::query_data_a()
   {

      return 0;

   }


   long long data::query_data_b()
   {

      return 0;

   }


   void data::notify_listeners(unsigned int uHint)
   {

      for (::collection::index i = 0; i < m_listenera.get_count(); i++)
      {

         // A listener that detaches itself while told may have had its last reference there.
         ::pointer < ::data::listener > plistener(m_listenera[i]);

         plistener->on_update_data(this, uHint);

      }

   }


   void data::on_data_hook_a()
   {

   }


   bool data::set_data_flag()
   {

      m_bDataFlag = true;

      return true;

   }


   void data::on_data_hook_b()
   {

   }


   void data::on_data_hook_c()
   {

   }


} // namespace data
