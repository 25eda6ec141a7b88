namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void database_sqlite3_factory(::factory::factory * pfactory)
{
}
