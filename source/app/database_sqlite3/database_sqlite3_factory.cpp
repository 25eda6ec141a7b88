#include "database_sqlite3/sqlite/database.h"
#include "veru/factory/factory.h"


// Registers this component's implementations with the factory it is given.
void database_sqlite3_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::sqlite::database, ::database::database >();

}
