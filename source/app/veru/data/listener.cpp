#include "veru/data/listener.h"

#include "veru/data/data.h"
#include "veru/object/pointer.h"


namespace data
{


   listener::listener() = default;


   listener::~listener() = default;


   void listener::on_update_data(::data::data * pdata, unsigned int uHint)
   {

   }


   bool listener::listen(::data::data * pdata, bool bListen)
   {

      if (::is_null(pdata))
      {

         return false;

      }

      if (bListen)
      {

         if (!pdata->m_listenera.contains(this))
         {

            pdata->m_listenera.add(this);

         }

         m_mapdata.set_at(pdata->m_id, pdata);

         return true;

      }

      // The map's reference may be the data object's last: the array side goes first.
      ::atom atomData(pdata->m_id);

      // The array's reference may be this listener's last: it stays until the map side is done.
      ::pointer < ::data::listener > plistenerHold(this);

      pdata->m_listenera.erase(this);

      m_mapdata.erase_key(atomData);

      return true;

   }


} // namespace data
