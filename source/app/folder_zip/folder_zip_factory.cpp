namespace factory { class factory; }

// Registers this component's implementations with the factory it is given.
void folder_zip_factory(::factory::factory * pfactory)
{
}
