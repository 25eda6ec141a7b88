#pragma once


#include "apex/account/interactive.h"
#include "aura/application/application.h"


namespace simpledb { class server; }
namespace geo { class geo; }


namespace axis
{


   // The top layer of the application chain: the application's data database (its key/value
   // store in "app.sqlite" in the roaming application-data folder of its data id), the control
   // types by id prefix, and the "app://" data address.
   class application :
      virtual public ::aura::application,
      virtual public ::account::interactive
   {
   public:


      // Both on: init1 opens the data database.
      bool m_bDataDatabase = true;
      bool m_bDataDatabaseLocal = true;
      ::pointer < ::simpledb::server > m_psimpledbserver;


      application();
      ~application() override;


      // The apex step, then the store's server, not yet opened.
      void process_init() override;
      // The data database; any failure leaves the application without one.
      void init1() override;
      // The aura layer's end, then the data database closed.
      void term_application() override;
      // The store writes what it still holds and is let go first.
      void process_term() override;
      // Finalises and lets go of the store's server; nothing when there is none.
      void close_data_database();

      // The apex items, then the session of this layer for "platform::session".
      void register_factory_items() override;
      // The field array, the row and the row array of a result set.
      void register_result_set_factory_items();
      // Made once, by whichever of the two steps comes first.
      void defer_create_data_server();
      virtual ::database::server * get_database_server();
      virtual ::simpledb::server * get_simpledb_server();
      virtual ::string data_address();
      // A new geographic department owned by the application.
      virtual ::pointer < ::geo::geo > create_geo();
      // The control class by the id's prefix (ASCII case ignored), its type into iControlType.
      virtual ::atom control_type_from_id(const ::atom & atom, int & iControlType);


   };


} // namespace axis
