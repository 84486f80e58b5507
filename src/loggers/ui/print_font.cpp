// Placeholder until this window's code lands.
